// A replay in the window waits on the real clock by an absolute schedule: the time each pass
// takes is not added to its wait, a late pass is not waited for, and after a dialog or a
// pause the schedule starts again instead of rushing to catch up.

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
        for (std::uint32_t work : c.work) {
            real.time += work;
            pacer.sleep(40);
        }
        EXPECT_EQ(real.waits, c.waits);
    }
}

TEST(SchedulePacer, StartsTheScheduleAgainAfterARestart)
{
    RecordingWaits real;
    SchedulePacer pacer(real);
    pacer.sleep(40);
    real.time += 5000; // a dialog
    pacer.restart();
    pacer.sleep(40);
    real.time += 10;
    pacer.sleep(40);
    EXPECT_EQ(real.waits, (std::vector<std::uint32_t>{40, 40, 30}));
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
