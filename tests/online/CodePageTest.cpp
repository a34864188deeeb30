/*
 * Converts text between UTF-8 and Windows-1252 and compares the exact bytes. Towards the code
 * page, a character it lacks or a broken sequence becomes a question mark; towards UTF-8, an
 * unassigned byte becomes U+FFFD. One table for the range 0x80 to 0x9F serves both directions, and
 * a final round trip joins the two functions.
 */
#include "online/CodePage.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The 27 printable characters of 0x80 to 0x9F, with their bytes.
struct HighCharacter
{
    unsigned char byte;
    const char* utf8;
};
// Of the 32 bytes in the range, 0x81, 0x8D, 0x8F, 0x90 and 0x9D have no character and are left
// out. The literals hold UTF-8 only if the compiler's execution character set is UTF-8.
constexpr HighCharacter kHighCharacters[] = {
    {0x80, "\u20ac"}, {0x82, "\u201a"}, {0x83, "\u0192"}, {0x84, "\u201e"}, {0x85, "\u2026"},
    {0x86, "\u2020"}, {0x87, "\u2021"}, {0x88, "\u02c6"}, {0x89, "\u2030"}, {0x8A, "\u0160"},
    {0x8B, "\u2039"}, {0x8C, "\u0152"}, {0x8E, "\u017d"}, {0x91, "\u2018"}, {0x92, "\u2019"},
    {0x93, "\u201c"}, {0x94, "\u201d"}, {0x95, "\u2022"}, {0x96, "\u2013"}, {0x97, "\u2014"},
    {0x98, "\u02dc"}, {0x99, "\u2122"}, {0x9A, "\u0161"}, {0x9B, "\u203a"}, {0x9C, "\u0153"},
    {0x9E, "\u017e"}, {0x9F, "\u0178"},
};

TEST(Windows1252FromUtf8, KeepsLatin1AndMarksWhatTheCodePageLacks)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::string bytes;
    };
    // The number of question marks matters too. The four emoji bytes, the overlong three bytes and
    // the surrogate give one each, while 0xC0 0xAF gives one per byte. U+0080 may not pass as byte
    // 0x80, which is the euro sign here.
    const Case cases[] = {
        {"ascii", "anna+b&c@example.se", "anna+b&c@example.se"},
        {"swedish letters", "\xC3\xA5\xC3\xA4\xC3\xB6\xC3\x85", "\xE5\xE4\xF6\xC5"},
        {"euro sign", "5\xE2\x82\xAC", "5\x80"},
        {"latin-1 top", "\xC2\xA0\xC3\xBF", "\xA0\xFF"},
        {"outside the code page", "\xC4\x80\xE2\x82\xAD", "??"},
        {"C1 control written as UTF-8", "\xC2\x80\xC2\x81", "??"},
        {"emoji is one character", "a\xF0\x9F\x98\x80z", "a?z"},
        {"cut sequence", "a\xC3", "a?"},
        {"stray continuation", "\x80x", "?x"},
        {"overlong slash", "\xC0\xAF", "??"},
        {"overlong three bytes", "\xE0\x80\xAF!", "?!"},
        {"surrogate", "\xED\xA0\x80", "?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(windows1252FromUtf8(c.utf8), c.bytes);
    }
    for (const HighCharacter& high : kHighCharacters) {
        SCOPED_TRACE(high.utf8);
        EXPECT_EQ(windows1252FromUtf8(high.utf8), std::string(1, static_cast<char>(high.byte)));
    }
}

TEST(Utf8FromWindows1252, ReadsEveryByteAndRoundTrips)
{
    for (const HighCharacter& high : kHighCharacters) {
        SCOPED_TRACE(high.utf8);
        EXPECT_EQ(utf8FromWindows1252(std::string(1, static_cast<char>(high.byte))), high.utf8);
    }
    for (const unsigned char unassigned : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        // The cast makes the trace print a number and not a raw character.
        SCOPED_TRACE(static_cast<int>(unassigned));
        EXPECT_EQ(utf8FromWindows1252(std::string(1, static_cast<char>(unassigned))),
                  "\xEF\xBF\xBD");
    }
    EXPECT_EQ(utf8FromWindows1252("k\xF6p \xE5t"), "k\xC3\xB6p \xC3\xA5t");

    std::string every;
    for (int b = 1; b < 256; ++b) {
        // An unassigned byte would come back as a question mark, because it turns into U+FFFD and
        // the code page lacks that.
        if (b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D) {
            every += static_cast<char>(b);
        }
    }
    EXPECT_EQ(windows1252FromUtf8(utf8FromWindows1252(every)), every);
}

} // namespace
