/*
 * Draws a bitmap with its hotspot on the sprite's position and derives the box for overlap tests
 * from the same hotspot. Choosing a frame copies the bitmap's geometry into the sprite, and
 * updateBox combines that copy with the current position. After a move or a frame change,
 * updateBox must run before the box fields or overlapsBox are used; overlaps does this for both
 * sprites.
 */
#include "gfx/Sprite.h"

#include "gfx/Bitmap.h"
#include "gfx/Blitter.h"
#include "gfx/ImageSet.h"

Sprite::Sprite(Bitmap* bitmap)
{
    setBitmap(bitmap);
    setPosition(100.0f, 100.0f, 100.0f);
}

// A sprite of an empty set has no frame and draws nothing.
Sprite::Sprite(ImageSet* set)
    : imageSet(set)
{
    selectFrame(0);
    setPosition(100.0f, 100.0f, 100.0f);
}

void Sprite::draw()
{
    if (!visible || dead || frame == nullptr || target == nullptr) {
        return;
    }
    blit(*target, *frame, ix - static_cast<int>(hotspotX), iy - static_cast<int>(hotspotY));
}

void Sprite::setBitmap(Bitmap* bitmap)
{
    frame = bitmap;
    copyFrameGeometry();
}

void Sprite::selectFrame(int n)
{
    if (imageSet == nullptr) {
        return;
    }
    imageSet->select(n);
    frame = imageSet->current();
    copyFrameGeometry();
}

void Sprite::updateBox()
{
    // At x 100, with boundsLeft 2 and hotspotX 10, the left edge is 92.
    boxLeft = x + boundsLeft - hotspotX;
    boxTop = y + boundsTop - hotspotY;
    boxRight = x + boundsRight - hotspotX;
    boxBottom = y + boundsBottom - hotspotY;
}

bool Sprite::overlapsBox(float left, float top, float right, float bottom) const
{
    return left <= boxRight && right >= boxLeft && top <= boxBottom && bottom >= boxTop;
}

bool Sprite::overlaps(Sprite& other)
{
    updateBox();
    other.updateBox();
    return overlapsBox(other.boxLeft, other.boxTop, other.boxRight, other.boxBottom);
}

// Copies, not links: a later change to the bitmap reaches the sprite when its frame is set again.
void Sprite::copyFrameGeometry()
{
    if (frame == nullptr) {
        // Without a frame the previous geometry stays in place.
        return;
    }
    hotspotX = frame->hotspotX;
    hotspotY = frame->hotspotY;
    boundsLeft = frame->opaqueLeft;
    boundsTop = frame->opaqueTop;
    boundsRight = frame->opaqueRight;
    boundsBottom = frame->opaqueBottom;
}
