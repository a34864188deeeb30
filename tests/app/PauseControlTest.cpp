/*
 * Checks a clock that can be paused on top of a real one. A VirtualClock plays the real one, so
 * time moves only when the test advances it or a call waits on it.
 */
#include "app/PauseControl.h"

#include "devices/VirtualClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(PauseControl, GameClockStandsStillWhilePausedAndGoesOnWhereItStopped)
{
    VirtualClock real(0xFFFFF000u); // the pause spans the clock's wrap
    PauseControl clock(real);
    std::vector<bool> changes;
    clock.changed = [&changes](bool paused) { changes.push_back(paused); };
    clock.sleep(40);
    EXPECT_EQ(clock.now(), 0xFFFFF028u);
    clock.pause();
    clock.pause(); // a second pause changes nothing
    // The wrap is 4056 ms away here, so these 7000 ms cross it.
    real.advance(7000);
    EXPECT_EQ(clock.now(), 0xFFFFF028u);
    clock.resume();
    EXPECT_EQ(clock.now(), 0xFFFFF028u);
    EXPECT_EQ(clock.pausedTime(), 7000u);
    clock.sleep(40);
    EXPECT_EQ(clock.now(), 0xFFFFF050u);
    clock.toggle();
    real.advance(500);
    clock.toggle();
    EXPECT_EQ(clock.now(), 0xFFFFF050u);
    // Paused time adds up over pauses: 7000 from the first and 500 from the second.
    EXPECT_EQ(clock.pausedTime(), 7500u);
    EXPECT_EQ(changes, (std::vector<bool>{true, false, true, false}));
}

TEST(PauseControl, IdleWaitsOnTheRealClockOnly)
{
    VirtualClock real(1000);
    PauseControl clock(real);
    clock.pause();
    clock.idle();
    EXPECT_EQ(real.now(), 1000u + PauseControl::kIdleMs);
    EXPECT_EQ(clock.now(), 1000u);
}

} // namespace
