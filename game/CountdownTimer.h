#pragma once
// The crossing timer: 119 steps of 180 ms, shown as the time bar. One per program; it counts
// only while a playing world refreshes it.
// Kept on purpose: it reads the game's clock, so the time a dialog stays open during a
// crossing is taken off the crossing, although the game itself skips that time.

#include "gfx/Entity.h"

#include <cstdint>

class Clock;

class CountdownTimer : public Entity
{
public:
    explicit CountdownTimer(Clock& clock)
        : clock_(clock)
    {
    }

    void setLimit(std::int32_t steps);
    void setUnit(std::int32_t ms) { unitMs = ms; }
    void start();
    void refresh();
    void pause() { paused = true; }
    std::int32_t remaining() const { return remainingSteps; }
    bool isExpired() const { return expired; }

    bool expired = false;
    std::int32_t limitSteps = 0;
    std::int32_t unitMs = 1;
    bool paused = false;
    std::uint32_t startTime = 0;
    std::int32_t remainingSteps = 0;

private:
    Clock& clock_;
};
