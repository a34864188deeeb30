/*
 * Turns a posted form body back into checked values. readFormBody splits the body into pairs,
 * undoes the percent escapes and then, through decodeField, the key's encoding, and parks the
 * bytes in an array indexed like the table of field names. Only once that array is full are
 * lengths and numbers checked and the texts converted to UTF-8. The first fault ends the reading
 * with an empty form, and formFaultText puts the fault into words.
 */
#include "online/ScoreFormReader.h"

#include "base/HexDigit.h"
#include "online/CodePage.h"

#include <array>
#include <charconv>
#include <limits>

namespace {

// Writing zeros through a volatile pointer so the compiler keeps the store.
void wipe(std::string& text)
{
    volatile char* bytes = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[i] = 0;
    }
    // Has to come last: it sets the size to 0, after which the loop above would overwrite nothing.
    text.clear();
}

// Percent escapes and "+" for a space; nothing for a "%" not followed by two hex digits.
std::optional<std::string> percentDecoded(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%') {
            // Both digits must lie inside the text: "%4" fails because 0 + 2 >= 2, while "%41"
            // passes and gives "A".
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            const int high = hexDigitValue(text[i + 1]);
            const int low = hexDigitValue(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Exactly as the game writes numbers: an optional "-", digits, no leading zero, in range.
template <typename T> bool canonicalNumber(std::string_view text, T& value)
{
    // Eleven characters are enough for the longest accepted number, "-2147483648".
    if (text.empty() || text.size() > 11) {
        return false;
    }
    const std::size_t digits = text.front() == '-' ? 1 : 0;
    // Each number has a single spelling: "0" passes, while "-", "+5", "007" and "-0" do not.
    if (digits == text.size() || text[digits] < '0' || text[digits] > '9' ||
        (text[digits] == '0' && text.size() > digits + 1) || text == "-0") {
        return false;
    }
    std::int64_t parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Parsing in 64 bits lets one range check serve both types: "4294967295" fits the unsigned
    // fields but not the signed ones, and "-1" the other way round.
    if (ec != std::errc() || end != text.data() + text.size() ||
        parsed < std::numeric_limits<T>::min() || parsed > std::numeric_limits<T>::max()) {
        return false;
    }
    value = static_cast<T>(parsed);
    return true;
}

// A name's position here is its index in raw throughout readFormBody, so inserting or moving a
// name shifts the numbers used there.
constexpr std::array<const char*, 13> kFieldNames = {"f1", "f2", "f3", "f4", "f5", "f5b", "f6",
                                                     "f7", "f8", "f9", "fa", "fb", "fc"};

// Longest texts the server takes: the game's record holds at most 128 characters of login.
constexpr std::size_t kMaxLogin = 128;
constexpr std::size_t kMaxPassword = 128;
constexpr std::size_t kMaxSystemText = 256;

} // namespace

std::optional<std::string> decodeField(std::string_view hex, const FieldKey& key)
{
    if (hex.size() % 2 != 0) {
        return std::nullopt;
    }
    std::string out;
    out.reserve(hex.size() / 2);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        const int high = hexDigitValue(hex[i]);
        const int low = hexDigitValue(hex[i + 1]);
        if (high < 0 || low < 0) {
            wipe(out);
            return std::nullopt;
        }
        const std::size_t position = i / 2;
        // With a first key byte of 5A, the digits "1B" give 1B xor 5A = 41, the letter "A"; the
        // ninth byte uses the first key byte again.
        out += static_cast<char>(static_cast<std::uint8_t>(high * 16 + low) ^
                                 key[position % key.size()]);
    }
    return out;
}

FormReading readFormBody(std::string_view body, const FieldKey& key)
{
    FormReading reading;
    std::array<std::optional<std::string>, kFieldNames.size()> raw;
    // Every fault leaves through here, so the caller gets the fault, the field and a default form,
    // never a half-filled one.
    auto fail = [&](FormFault fault, std::string field) {
        for (auto& value : raw) {
            if (value) {
                wipe(*value);
            }
        }
        wipe(reading.form.password);
        reading.fault = fault;
        reading.field = std::move(field);
        reading.form = ReceivedForm{};
        return reading;
    };

    while (!body.empty()) {
        const auto amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        // The last pair has no "&" after it, which empties body and ends the loop. Doubled
        // separators, as in "a=1&&b=2", give empty pairs that are skipped.
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const auto equals = pair.find('=');
        const auto name = percentDecoded(pair.substr(0, equals));
        auto value = percentDecoded(equals == std::string_view::npos ? std::string_view()
                                                                     : pair.substr(equals + 1));
        if (!name || !value) {
            if (value) {
                wipe(*value);
            }
            return fail(FormFault::BadEncoding, name.value_or("?"));
        }
        for (std::size_t i = 0; i < kFieldNames.size(); ++i) {
            if (*name != kFieldNames[i]) {
                continue;
            }
            // A repeat is refused rather than letting the first or last value win; it shares its
            // fault with a missing field.
            if (raw[i]) {
                wipe(*value);
                return fail(FormFault::MissingField, *name);
            }
            // f2, the game number, is the one value sent without the key's encoding.
            if (i == 1) {
                raw[i] = std::move(*value);
            } else {
                auto decoded = decodeField(*value, key);
                wipe(*value);
                if (!decoded) {
                    return fail(FormFault::BadHex, *name);
                }
                raw[i] = std::move(*decoded);
            }
        }
        if (value) {
            wipe(*value);
        }
    }
    // An empty value counts as present: "f3=" is an empty password, whereas an empty number field
    // fails later in canonicalNumber.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (!raw[i]) {
            return fail(FormFault::MissingField, kFieldNames[i]);
        }
    }

    ReceivedForm& form = reading.form;
    const std::string& login = *raw[0];
    // Lengths are taken before the conversion, at one byte per Windows-1252 character; in UTF-8 an
    // accented letter would count twice.
    if (login.size() > kMaxLogin) {
        return fail(FormFault::BadValue, "f1");
    }
    if (raw[2]->size() > kMaxPassword) {
        return fail(FormFault::BadValue, "f3");
    }
    if (raw[7]->size() > kMaxSystemText) {
        return fail(FormFault::BadValue, "f7");
    }
    if (raw[12]->size() != 36) {
        return fail(FormFault::BadValue, "fc");
    }
    struct Number
    {
        std::size_t index;
        std::int32_t* value;
    };
    for (const Number number :
         {Number{1, &form.gameId}, Number{3, &form.score}, Number{4, &form.gameTime},
          Number{5, &form.totalTime}, Number{6, &form.speed}}) {
        if (!canonicalNumber(*raw[number.index], *number.value)) {
            return fail(FormFault::BadValue, kFieldNames[number.index]);
        }
    }
    std::int32_t lengthPlusScore = 0;
    if (!canonicalNumber(*raw[8], form.fileCrc) || !canonicalNumber(*raw[9], form.fileLength) ||
        !canonicalNumber(*raw[11], lengthPlusScore)) {
        return fail(FormFault::BadValue, "f8/f9/fb");
    }
    // Compared as raw bytes, before the login becomes UTF-8: score "1200" and login "anna" need
    // "1200anna". A mismatch only clears the flag and is no fault, so the caller must look at it.
    form.scoreAndLoginAgree = *raw[10] == *raw[3] + login;
    // Added unsigned so that the sum wraps instead of overflowing: length 2147483647 plus score 1
    // is expected as -2147483648.
    form.lengthAndScoreAgree =
        lengthPlusScore ==
        static_cast<std::int32_t>(form.fileLength + static_cast<std::uint32_t>(form.score));
    form.login = utf8FromWindows1252(login);
    form.password = utf8FromWindows1252(*raw[2]);
    form.systemText = utf8FromWindows1252(*raw[7]);
    form.computerId = utf8FromWindows1252(*raw[12]);
    for (auto& value : raw) {
        wipe(*value);
    }
    return reading;
}

const char* formFaultText(FormFault fault)
{
    switch (fault) {
    case FormFault::None:
        return "ok";
    case FormFault::BadEncoding:
        return "bad percent-encoding";
    case FormFault::MissingField:
        return "missing or repeated field";
    case FormFault::BadHex:
        return "field not in the key's encoding";
    case FormFault::BadValue:
        return "bad field value";
    }
    return "?";
}
