#include "tests/game/WorldFixture.h"

#include <vector>

namespace {

using GameDriverPacing = WorldFixture;

struct Tick
{
    std::uint32_t lateBy; // time that passes outside the game before the tick
    bool draws;
    std::uint32_t clockAfter; // ms since the start of the game
};

TEST_F(GameDriverPacing, DrawsExactlyTheTicksThatHadToWait)
{
    const std::vector<Tick> ticks = {
        {0, false, 0},   // tick 0 of a game never draws
        {0, true, 40},   // tick 1 sleeps until 40 ms and draws
        {40, false, 80}, // tick 2 begins exactly at its due time: no sleep, no draw
        {0, true, 120},
        {400, false, 520}, // blocked: every tick whose due time has passed runs without drawing
    };
    for (std::size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(i);
        clock.advance(ticks[i].lateBy);
        step();
        EXPECT_EQ(driver->drewLastTick(), ticks[i].draws);
        EXPECT_EQ(clock.now() - kStartClock, ticks[i].clockAfter);
    }
    // Ticks 5 to 13 (due 200 to 520) catch up without drawing; tick 14 waits and draws.
    for (int n = 5; n <= 13; ++n) {
        step();
        EXPECT_FALSE(driver->drewLastTick()) << n;
        EXPECT_EQ(clock.now() - kStartClock, 520u) << n;
    }
    step();
    EXPECT_TRUE(driver->drewLastTick());
    EXPECT_EQ(clock.now() - kStartClock, 560u);
}

TEST_F(GameDriverPacing, ResyncSkipsTheTimeSpentOutside)
{
    step();
    clock.advance(3210);
    driver->resyncClock();
    EXPECT_EQ(driver->tickCount(), 80u);
    step(); // due at 3200: no wait, no draw
    EXPECT_FALSE(driver->drewLastTick());
    EXPECT_EQ(clock.now() - kStartClock, 3210u);
    step(); // due at 3240: waits and draws
    EXPECT_TRUE(driver->drewLastTick());
    EXPECT_EQ(clock.now() - kStartClock, 3240u);
}

TEST_F(GameDriverPacing, NewGameDropsTheBacklog)
{
    steps(3);
    clock.advance(1000);
    driver->newGameRequested = true;
    const std::uint32_t requestedAt = clock.now();
    step();
    EXPECT_FALSE(driver->newGameRequested);
    EXPECT_EQ(driver->startTime(), requestedAt);
    EXPECT_EQ(driver->tickCount(), 1u);
    EXPECT_FALSE(driver->drewLastTick());
    step();
    EXPECT_TRUE(driver->drewLastTick());
    EXPECT_EQ(clock.now(), requestedAt + 40);
}

} // namespace
