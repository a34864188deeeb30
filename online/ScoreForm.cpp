/*
 * Writes the score form's body and reads the server's reply. On the way out, texts are converted
 * to Windows-1252, numbers become decimal text, and every field but the game number is combined
 * with the key and written as hexadecimal. On the way back, the reply is cut and trimmed, then
 * read as a result code on the first line and a version on the next. Sender and server must agree
 * on the field names, the key and the order of these steps.
 */
#include "online/ScoreForm.h"

#include "online/CodePage.h"

#include <cstdint>
#include <limits>

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

bool isReplySpace(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t';
}

// A decimal number with an optional sign after optional white space, as the server writes
// it; no digits read as 0, and a number too large for 32 bits stops at the nearest limit.
std::int32_t leadingInteger(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // One more than the largest 32-bit value, so that the magnitude of -2147483648 still fits; the
    // positive case is brought down to 2147483647 below.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - '0');
        // Clamping after every digit keeps the 64-bit product from overflowing, however long the
        // run of digits is.
        if (magnitude > kLimit) {
            magnitude = kLimit;
        }
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(value);
}

// Name and value go in unescaped, so they must not contain '&', '=' or other characters special to
// a form; hexadecimal and plain decimal digits meet this.
void appendField(std::string& body, const char* name, std::string_view value)
{
    if (!body.empty()) {
        body += '&';
    }
    body += name;
    body += '=';
    body += value;
}

} // namespace

// Each byte is XORed with the key byte at its position, the key repeating as needed, and written
// as two digits: 41 with key byte 0F gives "4E". Applying the same key again restores the bytes.
std::string encodeField(std::string_view bytes, const FieldKey& key)
{
    std::string out;
    out.reserve(2 * bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b =
            static_cast<std::uint8_t>(static_cast<std::uint8_t>(bytes[i]) ^ key[i % key.size()]);
        out += kHexDigits[b >> 4];
        out += kHexDigits[b & 0x0F];
    }
    return out;
}

std::string trimReply(std::string_view text)
{
    while (!text.empty() && isReplySpace(text.back())) {
        text.remove_suffix(1);
    }
    while (!text.empty() && isReplySpace(text.front())) {
        text.remove_prefix(1);
    }
    return std::string(text);
}

std::string buildFormBody(const SubmissionRecord& record, const FormValues& values,
                          const FieldKey& key)
{
    // Converted before encoding, because the key runs over the bytes of the converted text; "fa"
    // below reuses the same bytes.
    const std::string login = windows1252FromUtf8(record.login);
    const std::string password = windows1252FromUtf8(record.password);
    // The sum wraps at 32 bits and is sent signed, as the server computes it.
    const auto lengthPlusScore =
        static_cast<std::int32_t>(values.fileLength + static_cast<std::uint32_t>(record.score));
    // Every call starts again at the first key byte, so a field decodes without the others.
    auto encoded = [&key](std::string_view value) { return encodeField(value, key); };

    std::string body;
    appendField(body, "f1", encoded(login));
    appendField(body, "f2", std::to_string(values.gameId));
    appendField(body, "f3", encoded(password));
    appendField(body, "f4", encoded(std::to_string(record.score)));
    appendField(body, "f5", encoded(std::to_string(record.gameTime)));
    appendField(body, "f5b", encoded(std::to_string(record.totalTime)));
    appendField(body, "f6", encoded(std::to_string(values.speed)));
    appendField(body, "f7", encoded(windows1252FromUtf8(values.systemText)));
    appendField(body, "f8", encoded(std::to_string(values.fileCrc)));
    appendField(body, "f9", encoded(std::to_string(values.fileLength)));
    // Score and login are joined without a separator: 120 and "kim" give "120kim" before encoding.
    appendField(body, "fa", encoded(std::to_string(record.score) + login));
    // For example, length 4294967290 and score 4 add up to 4294967294, which is sent as -2.
    appendField(body, "fb", encoded(std::to_string(lengthPlusScore)));
    appendField(body, "fc", encoded(values.computerIdText));
    return body;
}

ServerReply parseReply(std::string_view body)
{
    if (body.size() > kReplyLimit) {
        body = body.substr(0, kReplyLimit);
    }
    // A zero byte ends the reply, and whatever follows it is ignored.
    if (const auto end = body.find('\0'); end != std::string_view::npos) {
        body = body.substr(0, end);
    }
    const std::string text = trimReply(body);
    ServerReply reply;
    // A reply counts as an answer only if it starts with a digit, or a minus sign and a digit.
    // "-3" passes, while "-", an empty reply and an HTML page do not, and return before any number
    // is read.
    const std::size_t digits = !text.empty() && text[0] == '-' ? 1 : 0;
    reply.answered = text.size() > digits && text[digits] >= '0' && text[digits] <= '9';
    if (!reply.answered) {
        return reply;
    }
    reply.resultCode = leadingInteger(text);
    // "1\r\n2" gives result code 1, since reading stops at the carriage return, and version 2.
    // With no line feed the version keeps its initial value.
    if (const auto lineFeed = text.find('\n'); lineFeed != std::string::npos) {
        reply.version = leadingInteger(std::string_view(text).substr(lineFeed + 1));
    }
    return reply;
}
