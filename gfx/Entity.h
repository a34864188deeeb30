#pragma once
// The base of every object that lives in the game: a float position with truncated copies,
// a lifetime in ticks, a collision group, and a reference count kept by the object lists.

#include <cstdint>

class Surface;

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

class Entity
{
public:
    Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;
    virtual ~Entity() = default;

    virtual void update() {}
    // Ages the entity; it dies once its age exceeds its lifetime.
    virtual void react();
    virtual void draw() {}

    void setPosition(float newX, float newY);
    void setPosition(float newX, float newY, float newZ);
    void moveBy(const Vec3& delta);
    void moveBy(float dx, float dy);
    void moveBy(float dx, float dy, float dz);
    void setCollisionBit(int k);

    static constexpr std::uint32_t kNeverDies = 0xFFFFFFFFu;

    bool dead = false;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t ix = 0;
    std::int32_t iy = 0;
    std::int32_t iz = 0;
    std::uint32_t lifetime = kNeverDies;
    std::int32_t group = 0;
    std::uint32_t age = 0;
    std::uint32_t collisionBits = 0;
    // Where draw() paints: the world sets its frame buffer when the entity joins it.
    Surface* target = nullptr;
    std::int32_t refCount = 0;

private:
    void truncatePosition();
};
