#include "app/GameDriver.h"

#include "devices/Clock.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

GameDriver::GameDriver(GameContext& context)
    : context_(context)
{
    busy_ = true;
    world_ = std::make_unique<GameWorld>(context_);
    lastTime_ = context_.clock.now();
    startTime_ = lastTime_;
    tickCount_ = 0;
    busy_ = false;
}

GameDriver::~GameDriver()
{
    world_.reset();
}

void GameDriver::tick()
{
    // Kept on purpose: a tick entered from inside a tick returns at once. Nothing the tick
    // calls can enter it again today; the guard stays for a clock or device that might.
    if (busy_) {
        return;
    }
    busy_ = true;
    drew_ = false;
    Clock& clock = context_.clock;
    lastTime_ = clock.now();
    const std::uint32_t due = tickCount_ * kTickMs;
    const std::uint32_t elapsed = lastTime_ - startTime_;
    if (due > elapsed) {
        clock.sleep(due - elapsed);
    }
    if (newGameRequested) {
        // The backlog of a late game is dropped with it.
        world_.reset();
        world_ = std::make_unique<GameWorld>(context_);
        lastTime_ = clock.now();
        startTime_ = lastTime_;
        tickCount_ = 0;
        newGameRequested = false;
        gameOver = false;
    }
    world_->input();
    world_->update();
    if (world_->newGameRequested) {
        newGameRequested = true;
    }
    // Only a tick that had to wait draws: lastTime keeps the reading from before the wait.
    if (tickCount_ * kTickMs > lastTime_ - startTime_) {
        world_->draw();
        drew_ = true;
    }
    if (world_->ended && !world_->inputFrozen) {
        gameOver = true;
    }
    busy_ = false;
    tickCount_ += 1;
}

void GameDriver::resyncClock()
{
    tickCount_ = (context_.clock.now() - startTime_) / kTickMs;
}
