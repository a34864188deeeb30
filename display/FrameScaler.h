#pragma once
// Turns the frame buffer's 8-bit indices into 32-bit colours at a whole-number scale, in one
// pass through a table of 256 colours: each frame pixel becomes a square of scale by scale.
// The window's presenter owns one table and rebuilds it only when the palette changes.

#include "display/Palette.h"

#include <array>
#include <cstddef>
#include <cstdint>

// 0xFFRRGGBB, the layout of a 32-bit RGB image; entries 236 to 255 are never drawn and black.
using ColourTable = std::array<std::uint32_t, Palette::kEntryCount>;

ColourTable colourTable(const Palette& palette);

// Writes width x scale by height x scale colours; rows of the output are stride colours apart.
void scaleFrame(const std::uint8_t* indices, int width, int height, const ColourTable& colours,
                int scale, std::uint32_t* out, std::ptrdiff_t stride);

// A rectangle of the scaled frame, in its own pixels.
struct ScaledArea
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Writes only the colours of the scaled frame that lie in area, the area's top-left one at
// out: a part of the frame repainted straight into a window's own picture. The area must lie
// inside the scaled frame.
void scaleFrameArea(const std::uint8_t* indices, int width, const ColourTable& colours, int scale,
                    ScaledArea area, std::uint32_t* out, std::ptrdiff_t stride);
