#pragma once
// A rectangle of 8-bit palette indices in memory: every picture is one, and so is the frame
// buffer that the window shows. Rows run top-down, `width` bytes apart, without gaps.

#include <cstdint>

class Surface
{
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    virtual ~Surface();

    // Frees owned pixels and leaves every field zero.
    void release();

    // Makes the surface refer to memory that someone else owns (the frame buffer's pixels).
    void adopt(std::uint8_t* memory, std::int32_t w, std::int32_t h);

    std::uint8_t* pixels = nullptr;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t pixelCount = 0;
    std::int32_t capacity = 0;
    bool ownsPixels = false;
};
