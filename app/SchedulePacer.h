#pragma once
// Makes a replay in the window keep the live game's absolute schedule on the real clock:
// each wait of the game ends when as much real time has passed since the first wait as game
// time will have, so the time a pass takes is not added to its wait and a late pass does
// not wait at all. The game's own clock (a key script's, a demo's recorded readings) is
// untouched; only the real waits follow it.

#include "devices/Clock.h"

#include <cstdint>

class SchedulePacer
{
public:
    explicit SchedulePacer(Clock& real)
        : real_(real)
    {
    }

    // The game, whose clock reads gameNow, waits ms.
    void wait(std::uint32_t gameNow, std::uint32_t ms);
    // Anchors the schedule again at the next wait: the time of a dialog, a pause or a
    // recorded resync is not made up.
    void restart() { started_ = false; }

private:
    Clock& real_;
    bool started_ = false;
    std::uint32_t realStart_ = 0;
    std::uint32_t gameStart_ = 0;
};
