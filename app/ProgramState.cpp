#include "app/ProgramState.h"

#include "app/GameDriver.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

void handOverBestScore(GameDriver& driver, ProgramState& state, const GameContext& context)
{
    const std::int32_t score = driver.world().score();
    const std::int32_t best = state.bestScore;
    // Runs on every pass while the game is over; after the first, best equals the score.
    if (!driver.gameOver || score <= best) {
        return;
    }
    state.bestScore = score;
    state.bestScoreTime = context.gamePlayTime;
    if (score > state.promptedScore) {
        state.promptedScore = score;
        driver.promptRequested = true;
    }
}
