#pragma once
// The person the user walks across the playfield, one hop per key press. The river carries
// him; he must touch a craft in every tick there, and lands home on a house's target.

#include "game/Actor.h"

#include <cstdint>

struct GameContext;

class Player : public Actor
{
public:
    explicit Player(GameContext& context);

    void update() override;
    void react() override;

    // The hop of the current tick; the four hops are also the numbers of their pictures.
    enum class Move : std::int32_t
    {
        None = -1,
        Right = 0,
        Down = 1,
        Left = 2,
        Up = 3
    };

    bool onRiver = false;
    bool stepPhase = false;
    bool reachedHome = false;
    std::int32_t row = 0;
    Move moveDir = Move::Up;

private:
    GameContext& context_;
};
