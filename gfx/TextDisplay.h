#pragma once
// A counter drawn as zero-padded digits from a glyph set, or as a row of one icon per unit.
// It draws into its own surface; a display without one serves as a plain counter.

#include "gfx/ValueEntity.h"

#include <cstdint>

class Bitmap;
class ImageSet;
class Surface;

class TextDisplay : public ValueEntity
{
public:
    // A plain counter that never draws.
    TextDisplay() = default;
    TextDisplay(ImageSet* glyphSet, Surface* drawSurface);
    TextDisplay(Bitmap* iconBitmap, std::int32_t maximum, Surface* drawSurface);

    void draw() override;

    enum Alignment : std::int32_t
    {
        Centred = 0,
        Starting = 1,
        Ending = 2
    };

    std::int32_t minDigits = 0;
    std::int32_t maxCount = 0;
    std::int32_t spacing = 0;
    std::int32_t alignment = 0;
    bool iconMode = false;
    ImageSet* glyphs = nullptr;
    Bitmap* icon = nullptr;
    Surface* surface = nullptr;
};
