#pragma once
// A dog patrolling a row from the second level on: dog 0 on the strip between the roads,
// dog 1 on the river bank. It walks out to its turning point and back, and bites.

#include "game/Actor.h"

#include <cstdint>

struct GameContext;

class Dog : public Actor
{
public:
    Dog(GameContext& context, std::int32_t patrol);

    void update() override;
    // The dog's react does not age it: its first update is told by an age of 0.
    void react() override;

    std::int32_t patrolIndex;
    enum class Direction : std::int32_t
    {
        GoingOut = 0,
        ComingBack = 2
    };

    Direction direction = Direction::GoingOut;
    std::int32_t stepCounter = 0;
    std::int32_t stepPeriod = 4;

private:
    GameContext& context_;
};
