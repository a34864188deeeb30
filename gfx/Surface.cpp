/*
 * Tracks pixels that are either owned, allocated with new[] and deleted on release, or borrowed
 * through adopt, with ownsPixels telling the two apart.
 */
#include "gfx/Surface.h"

Surface::~Surface()
{
    release();
}

void Surface::release()
{
    if (ownsPixels) {
        delete[] pixels;
    }
    pixels = nullptr;
    width = 0;
    height = 0;
    pixelCount = 0;
    capacity = 0;
    ownsPixels = false;
}

void Surface::adopt(std::uint8_t* memory, std::int32_t w, std::int32_t h)
{
    release();
    pixels = memory;
    width = w;
    height = h;
    pixelCount = w * h;
    capacity = pixelCount;
    ownsPixels = false;
}
