#include "app/SchedulePacer.h"

void SchedulePacer::wait(std::uint32_t gameNow, std::uint32_t ms)
{
    if (!started_) {
        realStart_ = real_.now();
        gameStart_ = gameNow;
        started_ = true;
    }
    // Both clocks are compared by signed difference, so the schedule survives their wraps.
    const std::uint32_t due = gameNow + ms - gameStart_;
    const std::uint32_t elapsed = real_.now() - realStart_;
    const auto ahead = static_cast<std::int32_t>(due - elapsed);
    if (ahead > 0) {
        real_.sleep(static_cast<std::uint32_t>(ahead));
    }
}
