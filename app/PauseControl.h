#pragma once
// The pause of a game played in the window: the clock the game reads, with the time spent
// paused left out. While paused the game's clock stands still, so on resume the tick schedule
// and the crossing timer go on exactly where they stopped, and the paused time never counts
// as play. The desktop program owns one and puts it between the real clock and the game.

#include "devices/Clock.h"

#include <cstdint>
#include <functional>

class PauseControl : public Clock
{
public:
    // The wait of one pass while paused: the window stays responsive without spinning.
    static constexpr std::uint32_t kIdleMs = 20;

    explicit PauseControl(Clock& inner)
        : inner_(inner)
    {
    }

    std::uint32_t now() override;
    void sleep(std::uint32_t ms) override { inner_.sleep(ms); }

    bool isPaused() const { return paused_; }
    void pause();
    void resume();
    void toggle();
    // Waits one idle step on the real clock; the game's clock does not move.
    void idle() { inner_.sleep(kIdleMs); }

    // Whether losing the focus or being minimised pauses the game (the original played on).
    bool pausesWhenInactive = true;
    // Runs after every change, with the new state: the window shows or hides its sign.
    std::function<void(bool paused)> changed;
    // The real milliseconds spent paused so far, wrapping like the clock.
    std::uint32_t pausedTime() const { return offset_; }

private:
    Clock& inner_;
    std::uint32_t offset_ = 0;
    std::uint32_t pausedAt_ = 0;
    bool paused_ = false;
};
