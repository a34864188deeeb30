#include "game/CountdownTimer.h"

#include "devices/Clock.h"

void CountdownTimer::setLimit(std::int32_t steps)
{
    paused = false;
    limitSteps = steps < 0 ? 0 : steps;
    remainingSteps = limitSteps;
}

void CountdownTimer::start()
{
    startTime = clock_.now() + 1;
    remainingSteps = limitSteps;
    expired = false;
    refresh();
}

void CountdownTimer::refresh()
{
    if (paused || expired) {
        return;
    }
    // A step is 60 units. The stored start lies one above the clock at the start, so units
    // count from the start plus 2 ms.
    constexpr std::int32_t kUnitsPerStep = 60;
    const std::int32_t unit = unitMs > 0 ? unitMs : 1;
    const auto elapsed = static_cast<std::int32_t>(clock_.now() - startTime - 1);
    const std::int32_t units = elapsed / unit;
    remainingSteps = limitSteps - units / kUnitsPerStep - 1;
    if (units >= limitSteps * kUnitsPerStep) {
        expired = true;
    }
}
