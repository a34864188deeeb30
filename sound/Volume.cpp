/*
 * Keeps the step within 0 to kSteps and squares its share for the gain: step 5 gives 0.5 * 0.5 =
 * 0.25.
 */
#include "sound/Volume.h"

#include <algorithm>

void Volume::setLevel(int level)
{
    level_ = std::clamp(level, 0, kSteps);
}

void Volume::up()
{
    setLevel(level_ + 1);
    muted_ = false;
}

void Volume::down()
{
    setLevel(level_ - 1);
    muted_ = false;
}

float Volume::gain() const
{
    if (muted_) {
        return 0.0f;
    }
    const float share = static_cast<float>(level_) / kSteps;
    return share * share;
}
