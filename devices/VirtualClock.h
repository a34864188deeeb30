#pragma once
// A clock that moves only when the game waits, by exactly the wait: scripted runs and tests
// see the same times on every machine.

#include "devices/Clock.h"

#include <cstdint>

class VirtualClock : public Clock
{
public:
    explicit VirtualClock(std::uint32_t start = 0)
        : time_(start)
    {
    }

    std::uint32_t now() override { return time_; }
    void sleep(std::uint32_t ms) override { time_ += ms; }
    // Moves the clock as if time had passed outside the game (a slow machine, a dialog).
    void advance(std::uint32_t ms) { time_ += ms; }

private:
    std::uint32_t time_;
};
