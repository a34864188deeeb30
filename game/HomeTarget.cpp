/*
 * On a contact, marks its house done in the shared context, which the next level build reads.
 */
#include "game/HomeTarget.h"

#include "game/GameContext.h"

HomeTarget::HomeTarget(GameContext& context, std::int32_t house)
    : Actor(&context.HomeTargetImage)
    , houseIndex(house)
    , context_(context)
{
    group = kGroupCarrier;
}

void HomeTarget::react()
{
    if (hit) {
        context_.houseDone[static_cast<std::size_t>(houseIndex & 3)] = true;
    }
}
