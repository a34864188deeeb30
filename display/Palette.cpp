/*
 * Fills the colour table with a computed gradient or from the colour table of an uncompressed
 * bitmap of at most 8 bits per pixel. The resource loader only finds the bytes and hands them to
 * the byte loader, which makes all its checks before the first write. Both routes mark the entries
 * they set with kNoCollapse.
 */
#include "display/Palette.h"

#include "gfx/EmbeddedResources.h"

#include <algorithm>
#include <cstdlib>

namespace {

std::uint32_t readLittle(const std::uint8_t* p, int bytes)
{
    std::uint32_t value = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        value = (value << 8) | p[i];
    }
    return value;
}

std::uint8_t channel(int value)
{
    return static_cast<std::uint8_t>(static_cast<unsigned>(value) & 0xFFu);
}

} // namespace

Palette::Palette()
{
    // The last used entry is not quite black: 235 steps of -255/236 truncate to -253, which leaves
    // 2 in each channel. Entries 236 to 255 stay zero.
    setGradient(0, kUsedColours, {255, 255, 255, 0}, {0, 0, 0, 0});
}

void Palette::setGradient(int first, int count, PaletteEntry start, PaletteEntry end)
{
    const int n = std::min(std::abs(count), kEntryCount);
    if (n == 0 || first < 0 || first + n > kEntryCount) {
        return;
    }
    // Dividing by n, not n - 1, stops one step short of the end colour: 0 to 100 over 4 entries
    // gives 0, 25, 50, 75.
    const float stepRed = static_cast<float>(end.red - start.red) / static_cast<float>(n);
    const float stepGreen = static_cast<float>(end.green - start.green) / static_cast<float>(n);
    const float stepBlue = static_cast<float>(end.blue - start.blue) / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        const float step = static_cast<float>(i);
        PaletteEntry& e = entries_[static_cast<unsigned>(first + i)];
        e.red = channel(start.red + static_cast<int>(step * stepRed));
        e.green = channel(start.green + static_cast<int>(step * stepGreen));
        e.blue = channel(start.blue + static_cast<int>(step * stepBlue));
        e.flags = kNoCollapse;
    }
}

int Palette::loadFromBitmap(int resourceId)
{
    const auto resource = findResource(ResourceType::Bitmap, resourceId);
    if (!resource) {
        return 0;
    }
    return loadFromBitmapBytes(resource->data, resource->size);
}

int Palette::loadFromBitmapBytes(const std::uint8_t* bytes, std::uint32_t size)
{
    // A Windows bitmap: a 14-byte file header, an info header of at least 40 bytes, then the
    // colour table as blue, green, red, reserved.
    constexpr std::uint32_t kFileHeader = 14;
    constexpr std::uint32_t kInfoHeader = 40;
    if (bytes == nullptr || size < kFileHeader + kInfoHeader || bytes[0] != 'B' ||
        bytes[1] != 'M') {
        return 0;
    }
    const std::uint32_t headerSize = readLittle(bytes + kFileHeader, 4);
    // The size check above keeps this subtraction from wrapping, and this bound does the same for
    // size - tableStart below.
    if (headerSize < kInfoHeader || headerSize > size - kFileHeader) {
        return 0;
    }
    const std::uint8_t* info = bytes + kFileHeader;
    const std::uint32_t bitsPerPixel = readLittle(info + 14, 2);
    const std::uint32_t compression = readLittle(info + 16, 4);
    if (bitsPerPixel == 0 || bitsPerPixel > 8 || compression != 0) {
        return 0;
    }
    std::uint32_t colours = readLittle(info + 32, 4);
    const std::uint32_t maxColours = 1u << bitsPerPixel;
    // A count of 0 means the full table for the depth: 16 colours at 4 bits, 256 at 8.
    if (colours == 0 || colours > maxColours) {
        colours = maxColours;
    }
    const std::uint32_t tableStart = kFileHeader + headerSize;
    const std::uint32_t available = (size - tableStart) / 4;
    // The whole table must be present, even the part past entry 235 that is not copied. A shorter
    // table replaces only its own entries.
    if (colours > available) {
        return 0;
    }
    const std::uint32_t taken = std::min<std::uint32_t>(colours, kUsedColours);
    for (std::uint32_t i = 0; i < taken; ++i) {
        const std::uint8_t* quad = bytes + tableStart + std::size_t{4} * i;
        entries_[i] = {quad[2], quad[1], quad[0], kNoCollapse};
    }
    return 1;
}
