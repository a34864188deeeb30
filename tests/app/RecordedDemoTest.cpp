/*
 * Takes a demo from recording through its text form and back into playback. recordSample() wraps a
 * clock and a key source in recorders, makes a few reads and returns the text, which the next
 * tests compare, parse and play. A DemoPlayer expects the game to make the same reads in the same
 * order, pass by pass, so the tests play one matching run and several that differ. The last test
 * gives the parser malformed texts and one unusual but valid one.
 */
#include "app/RecordedDemo.h"

#include "app/DemoPlayer.h"
#include "app/DemoRecorder.h"

#include "devices/VirtualClock.h"
#include "tests/app/ScriptedKeySource.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Records a few reads the way the main loop makes them and gives the demo text.
std::string recordSample()
{
    std::ostringstream text;
    DemoRecorder recorder(text);
    // The start lies 16 ms before the wrap, so the later readings come out as 24 and then 65.
    VirtualClock inner(0xFFFFFFF0u);
    ScriptedKeySource keys;
    RecordingClock clock(inner, recorder);
    RecordingKeySource recordingKeys(keys, recorder);
    clock.now(); // while the game is being set up
    // Reads made before this call belong to the start line; those after it go to pass 0.
    recorder.beginPass();
    inner.advance(40);
    clock.now();
    keys.hold({Key::Space});
    recordingKeys.isHeld(Key::Space);
    // Up is not held, so this read is written as a small u, while the held Space before it gives a
    // capital S.
    recordingKeys.isHeld(Key::Up);
    recorder.event(DemoEvent::Resync);
    // No time has passed since the last reading, which adds a difference of 0 and makes the clock
    // field of this pass "40,0".
    clock.now();
    recorder.event(DemoEvent::Freeze);
    recorder.beginPass();
    inner.advance(41); // past the wrap of the 32-bit clock
    clock.now();
    recordingKeys.isHeld(Key::F1);
    // The text is taken only after finish(), since its closing line "end 2" has to count both
    // passes.
    recorder.finish();
    return text.str();
}

TEST(RecordedDemo, WritesOneLinePerPassWithClockDifferences)
{
    const std::string text = recordSample();
    EXPECT_TRUE(isRecordedDemo(text));
    // A pass line holds its number, the clock differences, the key reads and the events, with "-"
    // for an empty field. The start line has the word "start" in place of the number.
    EXPECT_NE(text.find("\nclock 4294967280\nstart 0 - -\n0 40,0 Su RF\n1 41 f -\nend 2\n"),
              std::string::npos)
        << text;
}

TEST(RecordedDemo, ReadsBackWhatWasRecorded)
{
    RecordedDemo demo;
    std::string error;
    ASSERT_TRUE(parseRecordedDemo(recordSample(), demo, error)) << error;
    EXPECT_EQ(demo.start.clockReadings, std::vector<std::uint32_t>{0xFFFFFFF0u});
    ASSERT_EQ(demo.passes.size(), 2u);
    // Parsing turns the differences back into absolute readings. The sum wraps in 32 bits just as
    // the clock did, so both values are 24.
    EXPECT_EQ(demo.passes[0].clockReadings,
              (std::vector<std::uint32_t>{0xFFFFFFF0u + 40, 0xFFFFFFF0u + 40}));
    EXPECT_EQ(demo.passes[0].keyReads, "Su");
    EXPECT_EQ(demo.passes[0].events, "RF");
    EXPECT_EQ(demo.passes[1].clockReadings, std::vector<std::uint32_t>{65u});

    DemoPlayer player(demo, nullptr);
    // The start reading has to be taken before the first beginPass(); leaving it out is the "a
    // reading too few" case below.
    EXPECT_EQ(player.clock().now(), 0xFFFFFFF0u);
    ASSERT_TRUE(player.beginPass());
    EXPECT_EQ(player.clock().now(), 0xFFFFFFF0u + 40);
    EXPECT_TRUE(player.keys().isHeld(Key::Space));
    EXPECT_FALSE(player.keys().isHeld(Key::Up));
    EXPECT_EQ(player.clock().now(), 0xFFFFFFF0u + 40);
    EXPECT_EQ(player.events(), "RF");
    ASSERT_TRUE(player.beginPass());
    EXPECT_EQ(player.clock().now(), 65u);
    EXPECT_FALSE(player.keys().isHeld(Key::F1));
    EXPECT_FALSE(player.beginPass());
    // Both a finished demo and a mismatch make beginPass() return false; the empty problem tells
    // that this was the normal end.
    EXPECT_EQ(player.problem(), "");
}

TEST(RecordedDemo, PlayerNoticesAGameThatReadsOtherwise)
{
    RecordedDemo demo;
    std::string error;
    ASSERT_TRUE(parseRecordedDemo(recordSample(), demo, error)) << error;
    const struct
    {
        const char* name;
        // The lambdas capture nothing, so they convert to this plain function pointer.
        void (*play)(DemoPlayer&);
    } cases[] = {
        {"another key",
         [](DemoPlayer& p) {
             p.clock().now();
             p.beginPass();
             p.clock().now();
             // The first key read recorded for pass 0 is Space, so asking for Down departs from
             // the demo.
             p.keys().isHeld(Key::Down);
         }},
        {"a reading too many",
         [](DemoPlayer& p) {
             p.clock().now();
             p.clock().now();
         }},
        {"a reading too few", [](DemoPlayer& p) { p.beginPass(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DemoPlayer player(demo, nullptr);
        c.play(player);
        // The play functions ignore what their calls return; the mismatch is looked for here, at
        // the next pass boundary.
        EXPECT_FALSE(player.beginPass());
        EXPECT_NE(player.problem().find("out of step"), std::string::npos);
    }
}

TEST(RecordedDemo, MalformedDemosNameTheirLine)
{
    const struct
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"varnesk-keys 1\n", "line 1:"},
        {"varnesk-demo 1\nstart - - -\nend 0\n", "line 2: expected the \"clock N\" line first"},
        {"varnesk-demo 1\nclock 5\n0 x - -\nend 1\n", "line 3: malformed pass line"},
        {"varnesk-demo 1\nclock 5\n0 1,,2 - -\nend 1\n", "line 3: malformed pass line"},
        {"varnesk-demo 1\nclock 5\n0 1 uQ -\nend 1\n", "line 3: malformed pass line"},
        {"varnesk-demo 1\nclock 5\n0 1 u X\nend 1\n", "line 3: malformed pass line"},
        {"varnesk-demo 1\nclock 5\n1 1 u -\nend 1\n", "line 3: expected pass 0"},
        {"varnesk-demo 1\nclock 5\n0 1 u\nend 1\n", "line 3: a pass has four fields"},
        {"varnesk-demo 1\nclock 5\n0 1 u -\nend 2\n", "line 4: the end line counts 2"},
        {"varnesk-demo 1\nclock 5\n0 1 u -\n", "the demo has no \"end N\" line"},
        {"varnesk-demo 1\nclock 5\nend 0\n0 1 u -\n", "line 4: nothing may follow"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordedDemo demo;
        std::string error;
        EXPECT_FALSE(parseRecordedDemo(c.text, demo, error));
        // The text may stand anywhere in the message, because the entry for a missing end line
        // expects no line number.
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    RecordedDemo demo;
    std::string error;
    // CRLF line ends, a comment and an empty line are all accepted, and so are a demo without a
    // start line and a pass whose fields are all empty.
    EXPECT_TRUE(parseRecordedDemo("varnesk-demo 1\r\n# note\r\nclock 5\r\n\r\n0 - - -\r\nend 1\r\n",
                                  demo, error))
        << error;
}

} // namespace
