#pragma once
// The score form read back: the body's fields, each decoded with the field key, and the
// values the game put in them. The inverse of buildFormBody, for the score server.

#include "online/ScoreForm.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The bytes a field was made from: pairs of hexadecimal digits (either case), each byte xor
// the key byte at its position modulo 8. Nothing for an odd length or a non-hex digit.
std::optional<std::string> decodeField(std::string_view hex, const FieldKey& key);

// A form as the game sends it, its texts converted from the game's code page to UTF-8.
struct ReceivedForm
{
    std::string login;
    std::int32_t gameId = 0;
    std::string password;
    std::int32_t score = 0;
    std::int32_t gameTime = 0;
    std::int32_t totalTime = 0;
    std::int32_t speed = 0;
    std::string systemText;
    std::uint32_t fileCrc = 0;
    std::uint32_t fileLength = 0;
    std::string computerId;
    // The cross-checks: fa is the score's digits followed by the login, fb the file length
    // plus the score (32-bit sum).
    bool scoreAndLoginAgree = false;
    bool lengthAndScoreAgree = false;
};

enum class FormFault
{
    None,
    // The body is not application/x-www-form-urlencoded: a bad percent escape.
    BadEncoding,
    // A field is missing or comes twice.
    MissingField,
    // A field is not the key's encoding: odd length or a non-hex digit.
    BadHex,
    // A number field is not a decimal number as the game writes it, or a text is too long.
    BadValue,
};

struct FormReading
{
    FormFault fault = FormFault::None;
    // The field at fault, for the log.
    std::string field;
    ReceivedForm form;
};

// Reads f1 to fc; fields of other names are ignored. The password is wiped from every
// buffer this makes except the returned form.
FormReading readFormBody(std::string_view body, const FieldKey& key);

const char* formFaultText(FormFault fault);
