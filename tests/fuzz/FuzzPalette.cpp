// The palette bitmap: the colour table of an 8-bit bitmap.
#include "display/Palette.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<std::uint8_t> block(data, data + size);
    Palette palette;
    palette.loadFromBitmapBytes(block.data(), static_cast<std::uint32_t>(block.size()));
    return 0;
}
