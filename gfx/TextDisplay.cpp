#include "gfx/TextDisplay.h"

#include "gfx/Bitmap.h"
#include "gfx/Blitter.h"
#include "gfx/ImageSet.h"
#include "gfx/Surface.h"

#include <string>

namespace {

// Where a row of count items of width step starts for the display's alignment; any value
// other than centred or ending starts at the position.
std::int32_t startX(std::int32_t alignment, std::int32_t position, std::int32_t step,
                    std::int32_t count)
{
    switch (alignment) {
    case TextDisplay::Centred:
        return position - step * count / 2;
    case TextDisplay::Ending:
        return position - step * count;
    default:
        return position;
    }
}

} // namespace

TextDisplay::TextDisplay(ImageSet* glyphSet, Surface* drawSurface)
    : alignment(Starting)
    , glyphs(glyphSet)
    , surface(drawSurface)
{
}

TextDisplay::TextDisplay(Bitmap* iconBitmap, std::int32_t maximum, Surface* drawSurface)
    : maxCount(maximum)
    , spacing(3)
    , alignment(Starting)
    , iconMode(true)
    , icon(iconBitmap)
    , surface(drawSurface)
{
}

void TextDisplay::draw()
{
    if (surface == nullptr) {
        return;
    }
    // The counter is stored one above the number shown, and the screen never shows less than 0.
    std::int32_t shown = number();
    if (shown < 0) {
        shown = 0;
    }

    if (iconMode) {
        if (icon == nullptr) {
            return;
        }
        if (shown > maxCount) {
            shown = maxCount;
        }
        const std::int32_t step = icon->frameWidth + spacing;
        const std::int32_t start = startX(alignment, ix, step, shown);
        // Later icons lie over earlier ones where they overlap.
        for (std::int32_t i = 0; i < shown; ++i) {
            blit(*surface, *icon, start + i * step, iy);
        }
        return;
    }

    if (glyphs == nullptr || glyphs->current() == nullptr) {
        return;
    }
    std::string text = std::to_string(shown);
    if (minDigits > 0 && static_cast<std::int32_t>(text.size()) < minDigits) {
        text.insert(0, static_cast<std::size_t>(minDigits) - text.size(), '0');
    }
    const std::int32_t step = glyphs->current()->frameWidth + spacing;
    std::int32_t left = startX(alignment, ix, step, static_cast<std::int32_t>(text.size()));
    for (const char c : text) {
        glyphs->select(c - '0');
        blit(*surface, *glyphs->current(), left, iy);
        left += step;
    }
}
