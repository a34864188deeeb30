#pragma once
// The seven picture sets a game draws with, each with the resource it is decoded from, and
// their decoding before any game's context exists, so that the desktop program can do it
// on a thread while the window system starts.

#include "game/GameContext.h"
#include "gfx/ImageSet.h"

#include <array>

struct PictureSlot
{
    ImageSet GameContext::*set;
    int resource;
};

// In the order a first game decodes them.
const std::array<PictureSlot, 7>& pictureSlots();

class DecodedPictures
{
public:
    // Decodes every set as a first game would.
    void decode();
    bool decoded() const { return decoded_; }
    // Hands decoded sets to the context, which then counts its pictures as decoded; a
    // context that has its own already, or sets never decoded, are left as they are.
    void moveInto(GameContext& context);

private:
    std::array<ImageSet, 7> sets_;
    bool decoded_ = false;
};
