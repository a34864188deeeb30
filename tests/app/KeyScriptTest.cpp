/*
 * Feeds whole key scripts to parseKeyScript as string literals and looks at the result in memory.
 * One test parses a single well-formed script and asks keysAt for ticks on and between its steps;
 * the other runs a table of malformed scripts and compares the start of each error. Each parse
 * gets a fresh KeyScript and error string, so nothing carries over from one case to the next.
 */
#include "app/KeyScript.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyScript, ReadsTheKeysHeldFromEachTickOn)
{
    KeyScript script;
    std::string error;
    // The text packs in what the parser has to accept: a CRLF line end, leading zeros, a comment,
    // a line of blanks, a tab between fields, and a step at tick 9 that lies past the end tick 8.
    ASSERT_TRUE(parseKeyScript("varnesk-keys 1\r\nclock 004294967295\n# c\n \t\n0 -\n3\tSU\n"
                               "7 LRDF\n9 E\nend 8\n",
                               script, error))
        << error;
    EXPECT_EQ(script.clock, 4294967295u);
    EXPECT_EQ(script.endTick, 8u);
    // A step's keys hold until the next step: tick 2 still has the empty set of tick 0, tick 6 the
    // set of tick 3.
    EXPECT_EQ(script.keysAt(2), 0u);
    EXPECT_EQ(script.keysAt(3), keyBit(Key::Space) | keyBit(Key::Up));
    EXPECT_EQ(script.keysAt(6), keyBit(Key::Space) | keyBit(Key::Up));
    EXPECT_EQ(script.keysAt(7),
              keyBit(Key::Left) | keyBit(Key::Right) | keyBit(Key::Down) | keyBit(Key::F1));
}

TEST(KeyScript, RejectsMalformedScriptsNamingTheLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "line 1:"},
        {"varnesk-keys 2\nclock 0\nend 1\n", "line 1:"},
        {"varnesk-keys 1\nend 1\n", "line 2: the script has no clock line"},
        {"varnesk-keys 1\nclock 0\n", "line 2: the script has no end line"},
        {"varnesk-keys 1\nclock 0\nclock 1\nend 1\n", "line 3: clock given twice"},
        {"varnesk-keys 1\n0 S\nclock 0\nend 1\n", "line 2:"},
        {"varnesk-keys 1\nclock 0\n0 S\nclock 0\nend 1\n", "line 4:"},
        {"varnesk-keys 1\nclock 0\n5 S\n5 -\nend 9\n", "line 4: tick numbers must increase"},
        {"varnesk-keys 1\nclock 0\n5 SS\nend 9\n", "line 3: keys"},
        {"varnesk-keys 1\nclock 0\n5 X\nend 9\n", "line 3: keys"},
        {"varnesk-keys 1\nclock 0\n5\nend 9\n", "line 3: expected two fields"},
        {"varnesk-keys 1\nclock 0\n5 S U\nend 9\n", "line 3: expected two fields"},
        {"varnesk-keys 1\nclock 4294967296\nend 9\n", "line 2:"},
        {"varnesk-keys 1\nclock -1\nend 9\n", "line 2:"},
        {"varnesk-keys 1\nclock 0\nend 9\n10 S\n", "line 4: nothing may follow"},
        {"varnesk-keys 1\nclock 0\nend 9\nend 9\n", "line 4: nothing may follow"},
        {"varnesk-keys 1\nclock 0\nwait 3\nend 9\n", "line 3:"},
        {"varnesk-keys 1\nclock 0\n  # indented\nend 9\n", "line 3:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        KeyScript script;
        std::string error;
        EXPECT_FALSE(parseKeyScript(c.text, script, error));
        // rfind with position 0 can match only at the very start, so the line number has to open
        // the message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

} // namespace
