// The playing step on a live world: losses, arrivals and the sequences that follow them.

#include "game/Dog.h"
#include "tests/game/WorldFixture.h"

namespace {

using PlayingStep = WorldFixture;

int countActors(ActorList& actors, bool (*is)(Actor*))
{
    int n = 0;
    actors.rewind();
    while (Actor* actor = actors.currentActor()) {
        n += is(actor) ? 1 : 0;
        actors.next();
    }
    return n;
}

TEST_F(PlayingStep, HopOntoOpenWaterDrownsInThatTick)
{
    startPlaying();
    removeTraffic();
    placePlayer(8, 160.0f);
    const std::string sounds = step({Key::Up});
    EXPECT_EQ(player().row, 9);
    // Drowned before any drift: the bank does not carry him.
    EXPECT_EQ(player().ix, 160);
    EXPECT_TRUE(player().hit);
    EXPECT_EQ(context.lossMessage, LossCard::Drowned);
    EXPECT_EQ(sounds, "+372,-370");
    EXPECT_EQ(lives(), 2);
    EXPECT_TRUE(world().inputFrozen);
}

TEST_F(PlayingStep, CrossingScoresHundredPlusStepsLeftAndTurnsTheRiver)
{
    startPlaying();
    ASSERT_GT(context.laneSpeed[9], 0.0f);
    removeTraffic();
    // From row 12 the hop first drifts with the river, then lands on house 0's target.
    placePlayer(12, 46.0f);
    const std::string sounds = step({Key::Up}); // tick 3, clock 5120
    EXPECT_EQ(sounds, "-");
    EXPECT_TRUE(player().reachedHome);
    EXPECT_FALSE(player().hit);
    EXPECT_TRUE(context.houseDone[0]);
    EXPECT_EQ(context.timer.remaining(), 118);

    steps(20); // the arrival's freeze
    EXPECT_EQ(score(), 0);
    EXPECT_EQ(step(), "+369"); // the score is added between the two freezes
    EXPECT_EQ(score(), 218);
    EXPECT_EQ(world().persons(), 2);

    steps(20);
    step(); // the level is rebuilt for the second person
    EXPECT_EQ(player().row, 0);
    EXPECT_FALSE(player().reachedHome);
    EXPECT_TRUE(context.houseDone[0]);
    for (int row : kRiverRows) {
        EXPECT_LT(context.laneSpeed[static_cast<std::size_t>(row)] *
                      kBaseLaneSpeed[static_cast<std::size_t>(row)],
                  0.0f)
            << "row " << row;
    }
}

TEST_F(PlayingStep, DogsComeFromTheFifthPersonOn)
{
    const auto isDog = [](Actor* actor) { return dynamic_cast<Dog*>(actor) != nullptr; };
    for (int b : {1, 4, 5, 9}) {
        SCOPED_TRACE(b);
        world().personCounter->setValue(b + 1);
        world().buildLevel();
        EXPECT_EQ(countActors(world().actors(), isDog), b > 4 ? 2 : 0);
    }
}

TEST_F(PlayingStep, HitOnTheLastLifeEndsTheGameAfterTheFreeze)
{
    startPlaying();
    world().livesDisplay->setValue(2);
    placePlayer(0, 160.0f);
    parkVehicleOnPlayer();
    const std::string crash = step();
    EXPECT_TRUE(player().hit);
    EXPECT_EQ(lives(), 0);
    // No life left after the loss: nothing is requested and the music plays on.
    EXPECT_EQ(crash.find("-370"), std::string::npos) << crash;
    EXPECT_GE(static_cast<int>(context.lossMessage), 4);
    EXPECT_LE(static_cast<int>(context.lossMessage), 7);

    steps(30);
    EXPECT_EQ(step(), "+368,-370");
    // The still-hit player is taken once more: the display holds 0.
    EXPECT_EQ(lives(), -1);
    steps(30);
    step();
    EXPECT_EQ(world().phase(), GamePhase::Ended);
    EXPECT_TRUE(world().ended);
    EXPECT_FALSE(driver->gameOver);
    steps(40);
    EXPECT_FALSE(driver->gameOver) << "still frozen";
    step();
    EXPECT_TRUE(driver->gameOver);
}

TEST_F(PlayingStep, HitAndTimeOutInOneTickTakeTwoLives)
{
    startPlaying();
    placePlayer(0, 160.0f);
    parkVehicleOnPlayer();
    context.timer.startTime -= 30000;
    const std::string sounds = step();
    EXPECT_EQ(lives(), 1);
    EXPECT_GE(static_cast<int>(context.lossMessage), 8);
    EXPECT_LE(static_cast<int>(context.lossMessage), 10);
    EXPECT_NE(sounds.find("-370,-370,+371"), std::string::npos) << sounds;
}

TEST_F(PlayingStep, FrozenWorldKeepsDrawingButNothingMoves)
{
    startPlaying();
    world().freezeInput(5);
    const float x = player().x;
    step({Key::Up});
    EXPECT_EQ(player().row, 0);
    EXPECT_EQ(player().x, x);
    EXPECT_TRUE(driver->drewLastTick());
}

} // namespace
