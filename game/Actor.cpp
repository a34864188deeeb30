/*
 * Moves an actor by its velocity on each update and leaves out draws during the off part of its
 * blink cycle.
 */
#include "game/Actor.h"

Actor::Actor(Bitmap* bitmap)
    : Sprite(bitmap)
{
}

Actor::Actor(ImageSet* set)
    : Sprite(set)
{
}

void Actor::update()
{
    moveBy(velocity);
}

void Actor::draw()
{
    if (blinkEnabled) {
        blinkCounter += 1;
        if (blinkCounter >= blinkOn + blinkOff) {
            blinkCounter = 0;
        }
        // With 3 on and 2 off, counts 0 to 2 draw and 3 and 4 do not.
        if (blinkCounter >= blinkOn) {
            return;
        }
    }
    Sprite::draw();
}

void Actor::setBlinkTimes(std::int32_t on, std::int32_t off)
{
    blinkOn = on;
    blinkOff = off;
}

void Actor::setBlinkPeriod(std::int32_t ticks)
{
    blinkOn = ticks;
    blinkOff = ticks;
    blinkCounter = 0;
}
