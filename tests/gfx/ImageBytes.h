#pragma once
// Builds image resources byte by byte, so that each decoder test shows exactly the codes it
// feeds in.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// One frame: magic, big-endian width and height, escape byte, then the codes.
inline Bytes frameBytes(std::uint16_t w, std::uint16_t h, std::uint8_t escape,
                        std::initializer_list<std::uint8_t> codes)
{
    Bytes bytes = {'r', 'i', 'r', '/', 'r', 'l', 'e', 0};
    bytes.push_back(static_cast<std::uint8_t>(w >> 8));
    bytes.push_back(static_cast<std::uint8_t>(w & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(h >> 8));
    bytes.push_back(static_cast<std::uint8_t>(h & 0xFF));
    bytes.push_back(escape);
    bytes.insert(bytes.end(), codes);
    return bytes;
}

// A resource: the frame count (which may differ from the frames given), then the frames.
inline Bytes resourceBytes(std::uint16_t count, std::initializer_list<Bytes> frames)
{
    Bytes bytes = {static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count & 0xFF)};
    for (const Bytes& frame : frames) {
        bytes.insert(bytes.end(), frame.begin(), frame.end());
    }
    return bytes;
}

// A heap block of exactly the first length bytes, so that the address sanitizer sees any read
// past its end.
inline std::unique_ptr<std::uint8_t[]> exactCopy(const Bytes& bytes, std::size_t length)
{
    auto block = std::make_unique<std::uint8_t[]>(length);
    if (length > 0) {
        std::memcpy(block.get(), bytes.data(), length);
    }
    return block;
}
