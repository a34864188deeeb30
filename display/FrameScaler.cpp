#include "display/FrameScaler.h"

#include <algorithm>
#include <cstring>

ColourTable colourTable(const Palette& palette)
{
    ColourTable colours{};
    for (int i = 0; i < Palette::kEntryCount; ++i) {
        const PaletteEntry& entry = palette.entry(i);
        const bool drawn = i < Palette::kUsedColours;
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
    const auto rowBytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(scale) * 4;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* source = indices + static_cast<std::ptrdiff_t>(y) * width;
        std::uint32_t* first = out + static_cast<std::ptrdiff_t>(y) * scale * stride;
        if (scale == 1) {
            for (int x = 0; x < width; ++x) {
                first[x] = colours[source[x]];
            }
        } else {
            std::uint32_t* target = first;
            for (int x = 0; x < width; ++x) {
                target = std::fill_n(target, scale, colours[source[x]]);
            }
        }
        // The other rows of the square repeat the first: a copy is cheaper than a lookup.
        for (int repeat = 1; repeat < scale; ++repeat) {
            std::memcpy(first + repeat * stride, first, rowBytes);
        }
    }
}
