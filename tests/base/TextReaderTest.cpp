// The one reader of line-based text: where lines and fields begin and end, and which
// numbers it takes.

#include "base/TextReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

TEST(LineReader, SplitsAtLineEndsAndDropsTheCarriageReturn)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"one", {"one"}},
        {"one\n", {"one"}}, // a final line end opens no empty line
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\n\nthree", {"one", "", "three"}},
        {"a\rb\n", {"a\rb"}}, // only a '\r' right before the line end goes
        {"\r\n\r\n", {"", ""}},
    };
    for (const Case& c : cases) {
        // The quotes keep an empty text visible in the trace.
        SCOPED_TRACE(testing::Message() << '"' << c.text << '"');
        LineReader reader(c.text);
        std::vector<std::string> lines;
        std::string_view line;
        while (reader.next(line)) {
            // The view is copied into a string of its own, so the collected lines do not depend on
            // what the reader does next.
            lines.emplace_back(line);
            // Line numbers start at 1 and empty lines count too: in "one\n\nthree" the last line
            // is number 3.
            EXPECT_EQ(reader.number(), lines.size());
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(LineReader, SplitsFieldsAtRunsOfSpacesAndTabs)
{
    // A run of mixed blanks is one separator, and blanks at either end open no empty field.
    const auto fields = splitFields("  12\t U \t\tend  ");
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0], "12");
    EXPECT_EQ(fields[1], "U");
    EXPECT_EQ(fields[2], "end");
    EXPECT_TRUE(splitFields(" \t ").empty());
}

TEST(LineReader, TakesOnlyUnsignedDecimalsThatFit)
{
    struct Case
    {
        const char* text;
        bool taken;
        std::uint32_t value;
    };
    // 4294967295 is the largest value 32 bits can hold, so one more is refused. Leading zeros do
    // not mean octal, and a sign, a blank or a trailing letter makes the whole text fail.
    const Case cases[] = {
        {"0", true, 0},           {"0042", true, 42}, {"4294967295", true, 4294967295u},
        {"4294967296", false, 0}, {"", false, 0},     {"-1", false, 0},
        {"+1", false, 0},         {"12a", false, 0},  {" 1", false, 0},
        {"0x10", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::uint32_t value = 0;
        EXPECT_EQ(parseDecimal(std::string_view(c.text), value), c.taken);
        // What value holds after a refusal is left open here.
        if (c.taken) {
            EXPECT_EQ(value, c.value);
        }
    }
}

} // namespace
