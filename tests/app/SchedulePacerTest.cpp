// A replay in the window waits on the real clock by an absolute schedule that follows the
// game's clock: the time each pass takes is not added to its wait, a late pass is not waited
// for, and after a dialog or a pause the schedule starts again instead of rushing to catch up.

#include "app/PassSource.h"
#include "devices/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The real clock of the test: work moves it by hand, a wait by exactly the wait.
class RecordingWaits : public Clock
{
public:
    std::uint32_t now() override { return time; }
    void sleep(std::uint32_t ms) override
    {
        waits.push_back(ms);
        time += ms;
    }
    std::uint32_t time = 0xFFFFFF00u; // wraps during the run
    std::vector<std::uint32_t> waits;
};

TEST(SchedulePacer, WaitsUntilTheNextSlotWhateverThePassTook)
{
    struct Case
    {
        const char* what;
        std::vector<std::uint32_t> work; // ms of work before each wait of 40
        std::vector<std::uint32_t> waits;
    };
    const Case cases[] = {
        {"no work", {0, 0, 0}, {40, 40, 40}},
        {"work is taken off the wait", {0, 5, 12}, {40, 35, 28}},
        {"a late pass does not wait", {0, 50, 0}, {40, 30}},
        {"and the next wait is short by what it lost", {0, 70, 0, 0}, {40, 10, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingWaits real;
        SchedulePacer pacer(real);
        std::uint32_t game = 4000000000u;
        for (std::uint32_t work : c.work) {
            real.time += work;
            pacer.wait(game, 40);
            game += 40;
        }
        EXPECT_EQ(real.waits, c.waits);
    }
}

TEST(SchedulePacer, StartsTheScheduleAgainAfterARestart)
{
    RecordingWaits real;
    SchedulePacer pacer(real);
    pacer.wait(0, 40);
    real.time += 5000; // a dialog, which the game's clock skips
    pacer.restart();
    pacer.wait(40, 40);
    real.time += 10;
    pacer.wait(80, 40);
    EXPECT_EQ(real.waits, (std::vector<std::uint32_t>{40, 40, 30}));
}

TEST(SchedulePacer, FollowsTheGameClockAndNotTheSumOfTheWaits)
{
    // A recorded game read its clock a little after each wait ended: the waits it asked for
    // were short by that, and the replay keeps the recorded readings' pace all the same.
    RecordingWaits real;
    SchedulePacer pacer(real);
    const std::uint32_t readings[] = {1000, 1043, 1082, 1121};
    const std::uint32_t asked[] = {40, 37, 38, 39};
    for (std::size_t i = 0; i < std::size(readings); ++i) {
        pacer.wait(readings[i], asked[i]);
    }
    // Summed, the waits asked for would come to 154 ms; the readings span 160.
    EXPECT_EQ(real.waits, (std::vector<std::uint32_t>{40, 40, 40, 40}));
    EXPECT_EQ(real.time - 0xFFFFFF00u, 1121u + 39u - 1000u);
}

TEST(ScriptSource, PacedOrNotTheGameSeesTheSameClock)
{
    KeyScript script;
    script.clock = 1000;
    script.endTick = 2;
    script.steps = {{0, keyBit(Key::Up)}, {1, 0}};
    RecordingWaits real;
    ScriptSource paced(script, &real);
    ScriptSource unpaced(script);
    for (ScriptSource* source : {&paced, &unpaced}) {
        ASSERT_TRUE(source->beginPass(0));
        EXPECT_TRUE(source->keys().isHeld(Key::Up));
        source->clock().sleep(40);
        EXPECT_EQ(source->clock().now(), 1040u);
        ASSERT_TRUE(source->beginPass(1));
        EXPECT_FALSE(source->keys().isHeld(Key::Up));
        EXPECT_FALSE(source->beginPass(2));
    }
    EXPECT_EQ(real.waits, std::vector<std::uint32_t>{40});
}

} // namespace
