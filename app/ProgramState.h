#pragma once
// What the main loop keeps across games in one run: the best score offered for
// registration, the highest score already offered, and the stored play time.

#include <cstdint>

class GameDriver;
struct GameContext;

struct ProgramState
{
    std::int32_t bestScore = 0;
    std::int32_t promptedScore = 0;
    std::uint32_t bestScoreTime = 0;
    std::uint32_t storedPlayTime = 0;
    std::int32_t infoTextIndex = 0;
};

// A finished game that beat the run's best becomes the best score, and is offered for
// registration when it also beats every score offered before in this run.
void handOverBestScore(GameDriver& driver, ProgramState& state, const GameContext& context);
