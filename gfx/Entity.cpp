#include "gfx/Entity.h"

#include "gfx/Surface.h"

namespace {

// Truncates toward zero as the processor does, with the processor's answer (the most negative
// number) for a value outside the 32-bit range.
std::int32_t truncateToInt(float value)
{
    if (!(value > -2147483904.0f && value < 2147483648.0f)) {
        return INT32_MIN;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace

Entity::Entity() = default;

void Entity::react()
{
    ++age;
    // Age never reaches the lifetime that means never.
    if (age == kNeverDies) {
        age = kNeverDies - 1;
    }
    if (age > lifetime) {
        dead = true;
    }
}

void Entity::setPosition(float newX, float newY)
{
    x = newX;
    y = newY;
    truncatePosition();
}

void Entity::setPosition(float newX, float newY, float newZ)
{
    x = newX;
    y = newY;
    z = newZ;
    truncatePosition();
}

void Entity::moveBy(const Vec3& delta)
{
    moveBy(delta.x, delta.y, delta.z);
}

void Entity::moveBy(float dx, float dy)
{
    x += dx;
    y += dy;
    truncatePosition();
}

void Entity::moveBy(float dx, float dy, float dz)
{
    x += dx;
    y += dy;
    z += dz;
    truncatePosition();
}

void Entity::setCollisionBit(int k)
{
    collisionBits |= 1u << (static_cast<unsigned>(k) & 31u);
}

void Entity::truncatePosition()
{
    ix = truncateToInt(x);
    iy = truncateToInt(y);
    iz = truncateToInt(z);
}
