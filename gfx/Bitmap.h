#pragma once
// A picture: a surface that knows the point by which it is placed (its hotspot), whether it
// has transparent pixels, and the box its opaque pixels cover. Image sets own their bitmaps.

#include "gfx/Surface.h"

#include <cstdint>

class ResourceStream;

// The pixel value that the blitter skips in a bitmap with transparency; the first index past
// the 236 colours of the game palette.
inline constexpr std::uint8_t kTransparentIndex = 236;

class Bitmap : public Surface
{
public:
    // A new bitmap is 16 x 16 without transparency.
    Bitmap();

    // Reallocates to w x h (contents undefined), centres the hotspot and recomputes the box.
    void resize(std::int32_t w, std::int32_t h);
    void recomputeBounds();

    // Blits into the target with the top-left corner at (x, y).
    void draw(Surface& target, int x, int y) const;

    // Decodes the frame at the stream's cursor and moves the cursor past it. False when the
    // frame's magic does not match, or its size is cut off or more than the rest of the stream
    // could code; the bitmap and the cursor are then unchanged.
    bool decode(ResourceStream& stream);

    std::int32_t frameHeight = 0;
    std::int32_t frameWidth = 0;
    bool hasTransparency = false;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
    float opaqueLeft = 0.0f;
    float opaqueTop = 0.0f;
    float opaqueRight = 0.0f;
    float opaqueBottom = 0.0f;
    // The columns [drawLeft, drawRight) and rows [drawTop, drawBottom) that the blitter copies
    // from a bitmap with transparency: where its opaque pixels were when the bounds were last
    // computed. Unlike the opaque box it is never narrowed by users. Code that paints opaque
    // pixels into a transparent bitmap after that calls recomputeBounds again.
    std::int32_t drawLeft = 0;
    std::int32_t drawTop = 0;
    std::int32_t drawRight = 0;
    std::int32_t drawBottom = 0;
};
