// The pure rules that whole runs cover only as a whole, each as a table: the lane speeds per
// point of the game, the crossing timer's units and its wrap, the movers' ring, the dogs'
// turning points and the rows the player can reach.

#include "game/CountdownTimer.h"
#include "game/Dog.h"
#include "game/LaneMover.h"
#include "game/Lanes.h"
#include "game/Player.h"
#include "tests/game/WorldFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(LaneSpeeds, GrowByAThirtiethPerPersonAndTheRiverTurnsEverySecond)
{
    struct Case
    {
        int b;
        int row;
        float speed;
    };
    const Case cases[] = {
        {5, 1, 3.5f},            // the base speeds at b = 5
        {5, 9, 2.5f},            // odd b: the river flows as in the table
        {5, 13, 0.0f},           // the docks never move
        {6, 9, -2.5f * 31 / 30}, // even b: the river the other way
        {6, 2, -3.5f * 31 / 30}, // the roads never turn
        {1, 5, 4.0f * 26 / 30},  // the first level is slower than the base
        {2, 12, 2.5f * 27 / 30},
        {35, 6, -8.0f}, // thirty persons later: twice the base
        {0, 3, 2.9f * 25 / 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "b " << c.b << ", row " << c.row);
        std::array<float, kRowCount> speeds{};
        computeLaneSpeeds(c.b, speeds);
        EXPECT_NEAR(speeds[static_cast<std::size_t>(c.row)], c.speed, 1e-5f);
    }
}

TEST(CrossingTimer, CountsSixtyUnitsPerStepFromTwoMillisecondsAfterTheStart)
{
    struct Case
    {
        std::uint32_t start;
        std::int32_t unitMs;
        std::uint32_t after; // ms after the start
        std::int32_t remaining;
        bool expired;
    };
    const Case cases[] = {
        {5000, 3, 0, 118, false},          {5000, 3, 181, 118, false}, // 179 ms: 59 units
        {5000, 3, 182, 117, false},        // 180 ms: one step of 60 units
        {5000, 3, 21421, 0, false},        // one unit short of 119 steps
        {5000, 3, 21422, -1, true},        // 119 steps: expired
        {5000, 0, 62, 117, false},         // a unit of 0 counts as 1 ms
        {0xFFFFFF00u, 3, 182, 117, false}, // the clock wraps during the crossing
        {0xFFFFFF00u, 3, 21422, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "start " << c.start << ", unit " << c.unitMs << ", after " << c.after);
        VirtualClock clock(c.start);
        CountdownTimer timer(clock);
        timer.setLimit(119);
        timer.setUnit(c.unitMs);
        timer.start();
        clock.advance(c.after);
        timer.refresh();
        EXPECT_EQ(timer.remaining(), c.remaining);
        EXPECT_EQ(timer.isExpired(), c.expired);
    }
}

TEST(CrossingTimer, StandsStillWhilePausedAndOnceExpired)
{
    VirtualClock clock(1000);
    CountdownTimer timer(clock);
    timer.setLimit(2);
    timer.setUnit(3);
    timer.start();
    timer.pause();
    clock.advance(1000);
    timer.refresh();
    EXPECT_EQ(timer.remaining(), 1);
    EXPECT_FALSE(timer.isExpired());

    timer.setLimit(2); // a new limit also ends the pause
    timer.start();
    clock.advance(400);
    timer.refresh();
    ASSERT_TRUE(timer.isExpired());
    const std::int32_t atExpiry = timer.remaining();
    clock.advance(5000);
    timer.refresh();
    EXPECT_EQ(timer.remaining(), atExpiry);
}

class RuleTables : public WorldFixture
{
};

TEST_F(RuleTables, MoversRunRoundARingFromMinusHundredToFiveHundred)
{
    struct Case
    {
        float x;
        float velocity;
        float after;
    };
    const Case cases[] = {
        {-99.0f, -2.0f, 499.0f},  // past the left end: 600 further right
        {-98.0f, -2.0f, -100.0f}, // exactly on the end stays
        {499.0f, 2.0f, -99.0f},   // past the right end: 600 further left
        {498.0f, 2.0f, 500.0f},   {160.0f, 3.5f, 163.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " moving " << c.velocity);
        LaneMover mover(context, &context.RoadImages);
        mover.setPosition(c.x, 100.0f);
        mover.velocity.x = c.velocity;
        mover.update();
        EXPECT_FLOAT_EQ(mover.x, c.after);
    }
}

TEST_F(RuleTables, DogsTurnAtMostOneStepPastEitherEnd)
{
    struct Case
    {
        int patrol;
        int row;
        float speed;
        float farthest;
        float nearest;
    };
    const Case cases[] = {
        {0, 3, 7.0f, 226.0f, 93.0f}, // the strip between the roads: 100 to 220
        {1, 8, 5.0f, 235.0f, 85.0f}, // the river bank: 90 to 230
        // Landing exactly on the turning point is not past it: one more step out.
        {0, 3, 120.0f, 340.0f, -20.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "dog " << c.patrol << " at " << c.speed);
        context.laneSpeed.fill(0.0f);
        context.laneSpeed[static_cast<std::size_t>(c.row)] = c.speed;
        Dog dog(context, c.patrol);
        float farthest = -1000.0f;
        float nearest = 1000.0f;
        for (int i = 0; i < 200; ++i) {
            dog.update();
            farthest = std::max(farthest, dog.x);
            nearest = std::min(nearest, dog.x);
            EXPECT_FLOAT_EQ(dog.y, kRowY[static_cast<std::size_t>(c.row)]);
        }
        EXPECT_FLOAT_EQ(farthest, c.farthest);
        EXPECT_FLOAT_EQ(nearest, c.nearest);
    }
}

TEST_F(RuleTables, PlayerStaysBetweenThePavementAndTheTopRow)
{
    using Move = Player::Move;
    struct Case
    {
        int row;
        int vertical;   // 1: down, -1: up
        int horizontal; // 1: right, -1: left
        int after;
        Move move;
    };
    const Case cases[] = {
        {0, -1, 0, 1, Move::Up},  // off the pavement
        {0, 0, 1, 0, Move::None}, // on the pavement only up counts
        {0, 1, 0, 0, Move::None},
        {1, 1, 0, 1, Move::Down}, // the pavement cannot be reached again: a turn only
        {2, 1, 0, 1, Move::Down},
        {13, -1, 0, 14, Move::Up}, // from the docks into the row above them
        {13, 1, 0, 12, Move::Down},
        {14, 1, 0, 14, Move::None}, // the top row takes no move at all
        {7, 0, -1, 7, Move::Left},
        {7, -1, 1, 8, Move::Up}, // a vertical press wins over a horizontal one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "row " << c.row << ", press " << c.vertical << ", " << c.horizontal);
        Player walker(context);
        walker.row = c.row;
        walker.setPosition(160.0f, kRowY[static_cast<std::size_t>(c.row)]);
        context.keyboard.verticalPress = c.vertical;
        context.keyboard.horizontalPress = c.horizontal;
        walker.update();
        EXPECT_EQ(walker.row, c.after);
        EXPECT_EQ(walker.moveDir, c.move);
    }
    context.keyboard.clear();
}

} // namespace
