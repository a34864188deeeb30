#pragma once
// Owns the current game and gives it 25 ticks a second, measured from the start of the
// game: every tick updates, only a tick that had to wait draws, so a slow machine drops
// frames, not game steps. Its flags carry the requests that the main loop acts on.

#include <cstdint>
#include <memory>

class GameWorld;
struct GameContext;

class GameDriver
{
public:
    static constexpr std::uint32_t kTickMs = 40;

    explicit GameDriver(GameContext& context);
    GameDriver(const GameDriver&) = delete;
    GameDriver& operator=(const GameDriver&) = delete;
    ~GameDriver();

    void tick();
    // Skips the time that passed outside the game (a dialog) instead of catching it up.
    void resyncClock();

    GameWorld& world() { return *world_; }
    std::uint32_t tickCount() const { return tickCount_; }
    std::uint32_t startTime() const { return startTime_; }
    // Whether the last tick drew into the frame buffer.
    bool drewLastTick() const { return drew_; }

    bool promptRequested = false;
    bool newGameRequested = false;
    bool registerRequested = false;
    bool infoRequested = false;
    bool gameOver = false;

private:
    GameContext& context_;
    std::unique_ptr<GameWorld> world_;
    bool busy_ = false;
    bool drew_ = false;
    std::uint32_t lastTime_ = 0;
    std::uint32_t startTime_ = 0;
    std::uint32_t tickCount_ = 0;
};
