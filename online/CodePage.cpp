#include "online/CodePage.h"

#include <cstdint>

namespace {

// Code points of 0x80 to 0x9F; 0 marks a byte the code page leaves unassigned.
constexpr char32_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

// Searches the table backwards, the index being the offset from 0x80: 0x20AC at index 0 gives
// 0x80, 0x0153 at index 28 gives 0x9C. The zero entries are skipped because they mark gaps, not
// characters.
char byteFor(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    for (std::size_t i = 0; i < 32; ++i) {
        if (kHighControls[i] != 0 && kHighControls[i] == code) {
            return static_cast<char>(0x80 + i);
        }
    }
    return '?';
}

// Three bytes are enough here, since the largest code passed in is 0xFFFD. 0xE5 becomes 0xC3 0xA5.
void appendUtf8(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string windows1252FromUtf8(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        char32_t code = lead;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0x80) {
            // A stray continuation byte, or a lead that no valid sequence starts with (0xC0, 0xC1,
            // 0xF5 and up), costs one byte and gives one "?".
            out += '?';
            ++i;
            continue;
        }
        // Stops at the first byte that is not a continuation, so that byte is read afresh as the
        // next character: 0xE2 0x82 0x41 gives "?A".
        std::size_t taken = 1;
        while (taken < length && i + taken < text.size() &&
               (static_cast<unsigned char>(text[i + taken]) & 0xC0u) == 0x80u) {
            code = (code << 6) | (static_cast<unsigned char>(text[i + taken]) & 0x3Fu);
            ++taken;
        }
        // Indexed by sequence length, the smallest code that needs it. 0xE0 0x80 0x80 decodes to
        // 0, below 0x800, and so is rejected as overlong.
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // A C1 control written as UTF-8 has no place in the code page: those bytes are
        // the printable characters above.
        const bool c1Control = code >= 0x80 && code < 0xA0;
        if (taken < length || code < kSmallest[length] || c1Control) {
            out += '?';
        } else {
            out += byteFor(code);
        }
        i += taken;
    }
    return out;
}

std::string utf8FromWindows1252(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 0x80 && b < 0xA0) {
            const char32_t code = kHighControls[b - 0x80];
            appendUtf8(out, code != 0 ? code : char32_t{0xFFFD});
        } else {
            appendUtf8(out, b);
        }
    }
    return out;
}
