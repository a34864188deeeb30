/*
 * Drives a Keyboard through successive polls of a scripted key source and checks the four values
 * it leaves after each one. The held keys go into the source first, then poll() turns them into
 * presses and events. The outcome depends on earlier polls as well, so each case builds its own
 * source and keyboard.
 */
#include "devices/Keyboard.h"

#include "tests/app/ScriptedKeySource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One poll: the keys held during it and the values expected right after it. Up and left count as
// -1, right as 1; of two opposite keys newly held together, up wins over down and left over right.
struct Poll
{
    std::vector<Key> held;
    int vertical;
    int horizontal;
    int primaryEvent;
    int secondaryEvent;
};

// The polls run in order on one keyboard, so a row builds on those before it: Left gives -1 a
// second time only because the row between released it.
struct Case
{
    const char* name;
    std::vector<Poll> polls;
};

TEST(Keyboard, TurnsHeldKeysIntoPressesAndEvents)
{
    using enum Key;
    const std::vector<Case> cases = {
        {"right held reports once",
         {{{Right}, 0, 1, 0, 0}, {{Right}, 0, 0, 0, 0}, {{Right}, 0, 0, 0, 0}}},
        {"left added while right held",
         {{{Right}, 0, 1, 0, 0},
          {{Right, Left}, 0, -1, 0, 0},
          {{Right}, 0, 0, 0, 0},
          {{Right, Left}, 0, -1, 0, 0},
          {{Left}, 0, 0, 0, 0}}},
        {"right and left together", {{{Right, Left}, 0, -1, 0, 0}}},
        {"down and up together", {{{Down, Up}, -1, 0, 0, 0}}},
        {"up and right together", {{{Up, Right}, -1, 1, 0, 0}}},
        {"space held gives one event",
         {{{Space}, 0, 0, 1, 0}, {{Space}, 0, 0, 0, 0}, {{}, 0, 0, 0, 0}, {{Space}, 0, 0, 1, 0}}},
        {"return is the secondary button", {{{Return}, 0, 0, 0, 1}, {{Return, Space}, 0, 0, 1, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedKeySource keys;
        Keyboard keyboard(keys);
        int index = 0;
        for (const Poll& poll : c.polls) {
            SCOPED_TRACE(index++);
            keys.hold(poll.held);
            keyboard.poll();
            EXPECT_EQ(keyboard.verticalPress, poll.vertical);
            EXPECT_EQ(keyboard.horizontalPress, poll.horizontal);
            EXPECT_EQ(keyboard.primaryEvent, poll.primaryEvent);
            EXPECT_EQ(keyboard.secondaryEvent, poll.secondaryEvent);
        }
    }
}

TEST(Keyboard, ResetReportsHeldDirectionsAgainButNotHeldButtons)
{
    ScriptedKeySource keys;
    Keyboard keyboard(keys);
    keys.hold({Key::Right, Key::Space});
    keyboard.poll();
    keyboard.poll();
    // Right is still held but its press is used up, so the 1 after reset() can only come from the
    // reset.
    ASSERT_EQ(keyboard.horizontalPress, 0);
    keyboard.reset();
    EXPECT_EQ(keyboard.primaryEvent, 0);
    keyboard.poll();
    EXPECT_EQ(keyboard.horizontalPress, 1);
    // Space was down across the reset and still counts as an old press; it gives an event again
    // only after a poll has seen it released.
    EXPECT_EQ(keyboard.primaryEvent, 0);
    keys.hold({});
    keyboard.poll();
    keys.hold({Key::Space});
    keyboard.poll();
    EXPECT_EQ(keyboard.primaryEvent, 1);
}

} // namespace
