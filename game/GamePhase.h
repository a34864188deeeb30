#pragma once
// The phases of a game, numbered as the trace writes them.

#include <cstdint>

enum class GamePhase : std::int32_t
{
    // Before the first tick has entered a phase.
    None = -1,
    Title = 0,
    LifeLost = 1,
    Playing = 2,
    Ended = 3
};
