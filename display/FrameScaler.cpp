/*
 * Packs a palette into 32-bit colours and enlarges indexed pixels through that table. The output
 * pixel at x, y takes the frame pixel at x / scale, y / scale, and a whole frame is simply the
 * area that starts at 0, 0.
 */
#include "display/FrameScaler.h"

#include <algorithm>
#include <cstring>

ColourTable colourTable(const Palette& palette)
{
    ColourTable colours{};
    for (int i = 0; i < Palette::kEntryCount; ++i) {
        const PaletteEntry& entry = palette.entry(i);
        const bool drawn = i < Palette::kUsedColours;
        // The top byte is set for the black entries too, so they are opaque. Red 1, green 2, blue
        // 3 gives 0xFF010203.
        colours[static_cast<std::size_t>(i)] =
            0xFF000000u | (drawn ? static_cast<std::uint32_t>(entry.red) << 16 |
                                       static_cast<std::uint32_t>(entry.green) << 8 | entry.blue
                                 : 0u);
    }
    return colours;
}

void scaleFrame(const std::uint8_t* indices, int width, int height, const ColourTable& colours,
                int scale, std::uint32_t* out, std::ptrdiff_t stride)
{
    scaleFrameArea(indices, width, colours, scale, {0, 0, width * scale, height * scale}, out,
                   stride);
}

// The scale must be at least 1, as it divides.
void scaleFrameArea(const std::uint8_t* indices, int width, const ColourTable& colours, int scale,
                    ScaledArea area, std::uint32_t* out, std::ptrdiff_t stride)
{
    if (area.width <= 0 || area.height <= 0) {
        return;
    }
    const auto rowBytes = static_cast<std::size_t>(area.width) * 4;
    const int right = area.left + area.width;
    for (int row = 0; row < area.height; ++row) {
        const int y = area.top + row;
        std::uint32_t* target = out + static_cast<std::ptrdiff_t>(row) * stride;
        // The other rows of a square repeat its first: a copy is cheaper than a lookup.
        if (row > 0 && y / scale == (y - 1) / scale) {
            // At scale 3 with top 4, row 4 is looked up, row 5 copied and row 6 looked up again.
            // The first row is never copied, since nothing of this area lies above it.
            std::memcpy(target, target - stride, rowBytes);
            continue;
        }
        const std::uint8_t* source = indices + static_cast<std::ptrdiff_t>(y / scale) * width;
        if (scale == 1) {
            for (int x = area.left; x < right; ++x) {
                *target++ = colours[source[x]];
            }
            continue;
        }
        for (int x = area.left; x < right;) {
            const int column = x / scale;
            // An area may cut through squares: at scale 3, left 4 and width 4 write two pixels of
            // column 1 and two of column 2.
            const int end = std::min(right, (column + 1) * scale);
            target = std::fill_n(target, end - x, colours[source[column]]);
            x = end;
        }
    }
}
