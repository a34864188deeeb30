#pragma once
// Everything on the playfield that moves or can be touched: a sprite with a velocity, a hit
// flag set by collision detection, and blinking.

#include "gfx/Sprite.h"

#include <cstdint>

class Bitmap;
class ImageSet;

// Collision groups: the world tests carriers, traffic and dogs against the player only.
inline constexpr int kGroupCarrier = 1;
inline constexpr int kGroupTraffic = 2;
inline constexpr int kGroupDog = 3;
inline constexpr int kGroupPlayer = 15;

class Actor : public Sprite
{
public:
    explicit Actor(Bitmap* bitmap);
    explicit Actor(ImageSet* set);

    void update() override;
    // Blinking advances here, not in update, so it goes on while the world is frozen.
    void draw() override;

    void setBlink(bool enabled) { blinkEnabled = enabled; }
    void setBlinkTimes(std::int32_t on, std::int32_t off);
    void setBlinkPeriod(std::int32_t ticks);

    bool hit = false;
    bool collidable = true;
    Vec3 velocity;
    bool blinkEnabled = false;
    std::int32_t blinkOn = 1;
    std::int32_t blinkOff = 1;
    std::int32_t blinkCounter = 0;
};
