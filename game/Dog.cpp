/*
 * Walks a dog to and fro along its row at that row's lane speed. The first update places the dog
 * and already moves it; each update then turns it at the ends and picks its frame. On a contact,
 * react plays the bite and sets the loss card.
 */
#include "game/Dog.h"

#include "game/GameContext.h"
#include "game/Lanes.h"

namespace {

struct Patrol
{
    int row;
    float startX;
    float turningX;
};

constexpr Patrol kPatrols[2] = {{3, 100.0f, 220.0f}, {8, 90.0f, 230.0f}};

} // namespace

Dog::Dog(GameContext& context, std::int32_t patrol)
    : Actor(&context.DogImages)
    , patrolIndex(patrol)
    , context_(context)
{
    group = kGroupDog;
}

void Dog::update()
{
    const Patrol& patrol = kPatrols[patrolIndex & 1];
    const auto row = static_cast<std::size_t>(patrol.row);
    if (age == 0) {
        setPosition(patrol.startX, kRowY[row]);
        age += 1;
    }
    // Dog rows keep a positive speed, so GoingOut raises x.
    float dx = context_.laneSpeed[row];
    if (direction == Direction::ComingBack) {
        dx = -dx;
    }
    moveBy(dx, 0.0f);
    // Both tests use the moved x, so a dog goes at most one step past either end.
    if (x > patrol.turningX && direction == Direction::GoingOut) {
        direction = Direction::ComingBack;
    }
    if (x < patrol.startX && direction == Direction::ComingBack) {
        direction = Direction::GoingOut;
    }
    stepCounter += 1;
    // With a period of 4, counts 1 to 4 show the first pose and 5 to 9 the second.
    const int picture =
        (direction == Direction::ComingBack ? 1 : 0) + (stepCounter > stepPeriod ? 2 : 0);
    if (stepCounter > 2 * stepPeriod) {
        stepCounter = 0;
    }
    selectFrame(picture);
}

void Dog::react()
{
    if (hit) {
        context_.sounds.play(Wave::kDogBite);
        context_.lossMessage = LossCard::DogBite;
    }
}
