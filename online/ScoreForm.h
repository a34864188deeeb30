#pragma once
// The score form as the score server reads it: the field key, the encoding of each value,
// the order of the fields in the body, and the reading of the server's short reply.

#include "base/HexDigit.h"
#include "online/SubmissionRecord.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using FieldKey = std::array<std::uint8_t, 8>;

// Sixteen hexadecimal digits, either case; anything else is no key.
constexpr std::optional<FieldKey> parseFieldKey(std::string_view hex)
{
    if (hex.size() != 16) {
        return std::nullopt;
    }
    FieldKey key{};
    for (std::size_t i = 0; i < key.size(); ++i) {
        const int high = hexDigitValue(hex[2 * i]);
        const int low = hexDigitValue(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        key[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return key;
}

// The values that the machine contributes to one attempt, gathered just before the body is
// built (the speed count alone takes a few seconds).
struct FormValues
{
    std::int32_t gameId = 0;
    std::int32_t speed = 0;
    std::string systemText;
    std::uint32_t fileCrc = 0;
    std::uint32_t fileLength = 0;
    std::string computerIdText;
};

struct ServerReply
{
    // False when the text does not start with a number: no answer of the score server.
    bool answered = false;
    std::int32_t resultCode = 0;
    std::int32_t version = 0;
};

// The server reads at most this many bytes of its own reply back from us.
constexpr std::size_t kReplyLimit = 16383;

// Each byte xor the key byte at its position modulo 8, as two upper-case hex digits. The
// key position starts again at 0 for every field.
std::string encodeField(std::string_view bytes, const FieldKey& key);

// Drops spaces, tabs, carriage returns and line feeds from both ends.
std::string trimReply(std::string_view text);

// The body f1 to fc in the order the server reads it; every value but the game number is
// encoded.
std::string buildFormBody(const SubmissionRecord& record, const FormValues& values,
                          const FieldKey& key);

// The first number of the reply is the result code, the number that starts the second line
// the newest version of the game. Only a text that starts with a number (digits after an
// optional minus sign) once trimmed is an answer: an empty body, or a page that a proxy or
// a captive portal sends with status 200, is not. Only the first kReplyLimit bytes count,
// and a zero byte ends the text.
ServerReply parseReply(std::string_view body);
