// Behaviour that looks wrong but is kept on purpose (NOT-BUGS.md lists each with its reason):
// these tests fail when someone "fixes" it.

#include "app/GameDriver.h"
#include "game/Dog.h"
#include "game/WorldBase.h"
#include "tests/game/WorldFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using KeptOnPurpose = WorldFixture;

// Opens the world's pair masks to the test. The group is used as an index unchecked, so it must
// lie between 0 and kGroupCount - 1.
class PairProbe : public WorldBase
{
public:
    using WorldBase::WorldBase;
    std::uint32_t mask(int group) const { return pairMasks[static_cast<std::size_t>(group)]; }
};

TEST_F(KeptOnPurpose, PairingGroupsTheOtherWayRoundChangesNothing)
{
    PairProbe once(context);
    once.pairGroups(kGroupCarrier, kGroupPlayer);
    PairProbe twice(context);
    twice.pairGroups(kGroupCarrier, kGroupPlayer);
    twice.pairGroups(kGroupPlayer, kGroupCarrier);
    for (int group = 0; group < WorldBase::kGroupCount; ++group) {
        EXPECT_EQ(twice.mask(group), once.mask(group)) << "group " << group;
    }
}

// A clock that enters the driver's tick again from inside the tick's wait.
class ReenteringClock : public Clock
{
public:
    std::uint32_t now() override { return time; }
    // Time moves on first, then the driver is entered again. `innerTicks` adds up how far those
    // nested calls raise the tick count, which is 0 while the guard holds.
    void sleep(std::uint32_t ms) override
    {
        time += ms;
        if (driver != nullptr) {
            const std::uint32_t before = driver->tickCount();
            driver->tick();
            innerTicks += driver->tickCount() - before;
        }
    }

    std::uint32_t time = 1000;
    GameDriver* driver = nullptr;
    std::uint32_t innerTicks = 0;
};

TEST(KeptOnPurposeGuard, TickEnteredFromInsideATickReturnsAtOnce)
{
    ReenteringClock clock;
    ScriptedKeys keys;
    SoundDevice silent;
    FrameBuffer frame;
    GameContext context(clock, keys, silent, frame);
    GameDriver driver(context);
    // Set only now because the driver needs a context, which needs the clock. Until then sleep()
    // just advances time.
    clock.driver = &driver;
    for (int i = 0; i < 5; ++i) {
        driver.tick();
    }
    clock.driver = nullptr;
    EXPECT_EQ(driver.tickCount(), 5u);
    EXPECT_EQ(clock.innerTicks, 0u);
    // Five ticks span four intervals; nested ticks that did their own waiting would push the clock
    // further.
    EXPECT_EQ(clock.time, 1000u + 4 * GameDriver::kTickMs);
}

TEST_F(KeptOnPurpose, DogsOfANewLevelStandAtTheNewActorPlaceUntilTheirFirstUpdate)
{
    // The counter holds one more than the b of the lane rules, so 6 means b = 5.
    world().personCounter->setValue(6); // the fifth person: dogs from here on
    world().buildLevel();
    std::vector<Dog*> dogs;
    ActorList& actors = world().actors();
    // The list keeps its own cursor: rewind before the walk, and step on for every actor, dog or
    // not, or the loop never ends.
    actors.rewind();
    while (Actor* actor = actors.currentActor()) {
        if (auto* dog = dynamic_cast<Dog*>(actor)) {
            dogs.push_back(dog);
        }
        actors.next();
    }
    // Checked first, because with no dogs the loop below would pass without testing anything.
    ASSERT_EQ(dogs.size(), 2u);
    for (Dog* dog : dogs) {
        EXPECT_EQ(dog->ix, 100);
        EXPECT_EQ(dog->iy, 100);
        EXPECT_EQ(dog->age, 0u);
    }
}

} // namespace
