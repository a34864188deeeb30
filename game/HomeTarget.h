#pragma once
// The landing place on the dock of a house that is not done yet: invisible, 24 x 22 pixels.
// A player who lands on it brings the person home.

#include "game/Actor.h"

#include <cstdint>

struct GameContext;

class HomeTarget : public Actor
{
public:
    HomeTarget(GameContext& context, std::int32_t house);

    // The house is done once the player touches its target; the level is rebuilt soon after.
    void react() override;
    void draw() override {}

    std::int32_t houseIndex;

private:
    GameContext& context_;
};
