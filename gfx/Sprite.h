#pragma once
// An entity that shows one bitmap placed by its hotspot, either a single bitmap or the
// selected frame of an image set, and that tests its opaque box against another sprite's.

#include "gfx/Entity.h"

class Bitmap;
class ImageSet;

class Sprite : public Entity
{
public:
    explicit Sprite(Bitmap* bitmap);
    // The set must not be empty.
    explicit Sprite(ImageSet* set);

    void draw() override;

    void setBitmap(Bitmap* bitmap);
    // Picks frame n of the image set (modulo 65536, out of range gives frame 0); nothing
    // for a sprite made from a single bitmap.
    void selectFrame(int n);
    void updateBox();
    // Boxes that only touch at an edge overlap.
    bool overlapsBox(float left, float top, float right, float bottom) const;
    bool overlaps(Sprite& other);

    bool visible = true;
    float boxLeft = 0.0f;
    float boxTop = 0.0f;
    float boxRight = 0.0f;
    float boxBottom = 0.0f;
    Bitmap* frame = nullptr;
    ImageSet* imageSet = nullptr;
    float hotspotX = 0.0f;
    float hotspotY = 0.0f;
    float boundsLeft = 0.0f;
    float boundsTop = 0.0f;
    float boundsRight = 0.0f;
    float boundsBottom = 0.0f;

private:
    void copyFrameGeometry();
};
