/*
 * Decodes the picture sets outside a context and later moves them in. Both loops pair set i with
 * slot i of one table, so a set lands in the member its resource belongs to.
 */
#include "game/GamePictures.h"

#include "gfx/ResourceIds.h"

#include <cstddef>
#include <utility>

const std::array<PictureSlot, 7>& pictureSlots()
{
    static const std::array<PictureSlot, 7> slots = {{
        {&GameContext::DigitImages, Resource::kDigits},
        {&GameContext::RoadImages, Resource::kRoad},
        {&GameContext::RiverImages, Resource::kRiver},
        {&GameContext::ScreenImages, Resource::kScreens},
        {&GameContext::CardImages, Resource::kCards},
        {&GameContext::PlayerImages, Resource::kPlayer},
        {&GameContext::DogImages, Resource::kDog},
    }};
    return slots;
}

void DecodedPictures::decode()
{
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        sets_[i].loadResource(pictureSlots()[i].resource);
    }
    decoded_ = true;
}

void DecodedPictures::moveInto(GameContext& context)
{
    if (!decoded_ || context.imagesLoaded) {
        return;
    }
    for (std::size_t i = 0; i < sets_.size(); ++i) {
        context.*pictureSlots()[i].set = std::move(sets_[i]);
    }
    context.imagesLoaded = true;
    // The sets are moved from now, so another call does nothing until decode runs again.
    decoded_ = false;
}
