#include "gfx/Bitmap.h"

#include "gfx/Blitter.h"
#include "gfx/ResourceStream.h"
#include "gfx/RunLengthDecoder.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

constexpr const char* kFrameMagic = "rir/rle";

// The most pixels that count code bytes can produce: a run of three bytes gives at most 255.
std::uint64_t mostPixelsFrom(std::uint64_t count)
{
    return count / 3 * 255 + count % 3;
}

} // namespace

Bitmap::Bitmap()
{
    resize(16, 16);
}

void Bitmap::resize(std::int32_t w, std::int32_t h)
{
    release();
    width = w;
    frameWidth = w;
    height = h;
    frameHeight = h;
    pixelCount = w * h;
    capacity = pixelCount;
    // Pixels of a bitmap that is never decoded into show as index 0.
    pixels = new std::uint8_t[static_cast<std::size_t>(pixelCount)]();
    ownsPixels = true;
    hotspotX = static_cast<float>(w) * 0.5f;
    hotspotY = static_cast<float>(h) * 0.5f;
    recomputeBounds();
}

void Bitmap::recomputeBounds()
{
    if (!hasTransparency) {
        opaqueLeft = 0.0f;
        opaqueTop = 0.0f;
        opaqueRight = static_cast<float>(width - 1);
        opaqueBottom = static_cast<float>(height - 1);
        drawLeft = 0;
        drawTop = 0;
        drawRight = width;
        drawBottom = height;
        return;
    }
    std::int32_t left = frameWidth;
    std::int32_t top = frameHeight;
    std::int32_t right = -1;
    std::int32_t bottom = -1;
    // Each row is searched from both ends, so only its transparent margins are read.
    for (std::int32_t row = 0; row < frameHeight; ++row) {
        const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(row) * frameWidth;
        std::int32_t first = 0;
        while (first < frameWidth && line[first] == kTransparentIndex) {
            ++first;
        }
        if (first == frameWidth) {
            continue;
        }
        std::int32_t last = frameWidth - 1;
        while (line[last] == kTransparentIndex) {
            --last;
        }
        left = std::min(left, first);
        right = std::max(right, last);
        top = std::min(top, row);
        bottom = row;
    }
    opaqueLeft = static_cast<float>(left);
    opaqueTop = static_cast<float>(top);
    opaqueRight = static_cast<float>(right);
    opaqueBottom = static_cast<float>(bottom);
    drawLeft = left;
    drawTop = top;
    drawRight = right + 1;
    drawBottom = bottom + 1;
}

void Bitmap::draw(Surface& target, int x, int y) const
{
    blit(target, *this, x, y);
}

bool Bitmap::decode(ResourceStream& stream)
{
    const std::uint32_t frameStart = stream.cursor;
    if (!stream.matchText(kFrameMagic)) {
        return false;
    }
    // A frame whose size is cut off, or that claims more pixels than the rest of the resource
    // could ever code, has a damaged header rather than cut codes: it is refused like a frame
    // with a wrong magic, so that no damaged size makes us allocate without bound.
    if (stream.bytesLeft() < 4) {
        stream.cursor = frameStart;
        return false;
    }
    const std::uint16_t w = stream.readU16();
    const std::uint16_t h = stream.readU16();
    const std::uint64_t size = std::uint64_t{w} * h;
    const std::uint32_t left = stream.bytesLeft();
    const std::uint64_t codeBytes = left > 0 ? left - 1 : 0;
    if (size > mostPixelsFrom(codeBytes) ||
        size > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
        stream.cursor = frameStart;
        return false;
    }

    RunLengthDecoder decoder;
    const auto pixelTotal = static_cast<std::int32_t>(size);
    const std::uint32_t consumed = decoder.decode(stream.cursorPointer(), left, pixelTotal);
    stream.skip(consumed);

    resize(w, h);
    if (capacity > 0) {
        std::memcpy(pixels, decoder.output(), static_cast<std::size_t>(capacity));
    }
    hasTransparency = capacity > 0 && std::memchr(pixels, kTransparentIndex,
                                                  static_cast<std::size_t>(capacity)) != nullptr;
    recomputeBounds();
    return true;
}
