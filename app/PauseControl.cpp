#include "app/PauseControl.h"

std::uint32_t PauseControl::now()
{
    // Differences wrap modulo 2^32, so a pause across the clock's wrap leaves nothing out.
    return (paused_ ? pausedAt_ : inner_.now()) - offset_;
}

void PauseControl::pause()
{
    if (paused_) {
        return;
    }
    pausedAt_ = inner_.now();
    paused_ = true;
    if (changed) {
        changed(true);
    }
}

void PauseControl::resume()
{
    if (!paused_) {
        return;
    }
    offset_ += inner_.now() - pausedAt_;
    paused_ = false;
    if (changed) {
        changed(false);
    }
}

void PauseControl::toggle()
{
    if (paused_) {
        resume();
    } else {
        pause();
    }
}
