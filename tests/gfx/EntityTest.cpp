/*
 * Pins down the arithmetic entities do for themselves: integer positions cut from float ones,
 * collision bits, and age counted against lifetime. Cases in a table get a fresh object each, so
 * nothing carries over between them, while the movement and ageing tests call one entity
 * repeatedly because the sequence is what they check.
 */
#include "gfx/Entity.h"

#include "gfx/Surface.h"
#include "gfx/ValueEntity.h"

#include <gtest/gtest.h>

namespace {

TEST(Entity, StartsAtTheOriginWithNoTarget)
{
    const Entity entity;

    EXPECT_EQ(entity.target, nullptr);
    EXPECT_FALSE(entity.dead);
    EXPECT_EQ(entity.lifetime, 0xFFFFFFFFu);
    EXPECT_EQ(entity.refCount, 0);
    EXPECT_EQ(entity.ix, 0);
    EXPECT_EQ(entity.iz, 0);
}

TEST(Entity, TruncatesItsPositionTowardZero)
{
    struct Case
    {
        float x, y, z;
        std::int32_t ix, iy, iz;
    };
    // Negative values tell truncation from rounding down: -1.7 must give -1, where a floor would
    // give -2.
    const Case cases[] = {
        {-0.5f, 2.9f, 0.0f, 0, 2, 0},
        {-1.7f, 1.0f, 99.99f, -1, 1, 99},
        {319.999f, -399.5f, -0.01f, 319, -399, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << ", " << c.z);
        Entity entity;
        entity.setPosition(c.x, c.y, c.z);
        EXPECT_EQ(entity.ix, c.ix);
        EXPECT_EQ(entity.iy, c.iy);
        EXPECT_EQ(entity.iz, c.iz);
    }
}

TEST(Entity, MovesWithOrWithoutDepth)
{
    Entity entity;
    entity.setPosition(1.0f, 2.0f, 3.0f);
    entity.setPosition(5.5f, 6.5f);
    EXPECT_FLOAT_EQ(entity.z, 3.0f);
    entity.moveBy(-6.0f, 0.25f);
    EXPECT_EQ(entity.ix, 0); // -0.5
    EXPECT_EQ(entity.iy, 6);
    EXPECT_FLOAT_EQ(entity.z, 3.0f);
    // The integers are cut anew from the float sums, so fractions are not lost between moves: z is
    // 3 - 4.5 = -1.5, giving -1, and x is -0.5 + 1 = 0.5, giving 0.
    entity.moveBy(1.0f, 1.0f, -4.5f);
    EXPECT_EQ(entity.iz, -1);
    entity.moveBy(Vec3{0.0f, -10.0f, 2.0f});
    EXPECT_EQ(entity.ix, 0);
    EXPECT_EQ(entity.iy, -2); // -2.25
    EXPECT_EQ(entity.iz, 0);  // 0.5
}

TEST(Entity, SetsCollisionBitsModulo32)
{
    const struct
    {
        int group;
        // Shifting a 32-bit value by 32 or by a negative count is undefined in C++, so the group
        // has to be reduced first: 33 becomes bit 1 and -1 becomes bit 31.
        std::uint32_t bit;
    } cases[] = {{0, 1u}, {5, 1u << 5}, {31, 1u << 31}, {32, 1u}, {33, 2u}, {-1, 1u << 31}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        Entity entity;
        entity.setCollisionBit(c.group);
        EXPECT_EQ(entity.collisionBits, c.bit);
    }
}

TEST(Entity, DiesWhenItsAgePassesItsLifetime)
{
    const struct
    {
        std::uint32_t lifetime;
        std::uint32_t reactsToDie;
    } cases[] = {{0, 1}, {1, 2}, {25, 26}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lifetime);
        Entity entity;
        entity.lifetime = c.lifetime;
        // Runs one time fewer than reactsToDie. With a lifetime of 25 the entity survives 25 calls
        // and dies on the 26th, when its age exceeds the lifetime.
        for (std::uint32_t i = 1; i < c.reactsToDie; ++i) {
            entity.react();
        }
        EXPECT_FALSE(entity.dead);
        entity.react();
        EXPECT_TRUE(entity.dead);
    }
}

TEST(Entity, NeverAgesIntoTheLifetimeThatMeansNever)
{
    Entity entity;
    entity.age = Entity::kNeverDies - 2;
    entity.react();
    entity.react();
    // The second call already finds the age at kNeverDies - 1, and from there it must stay put.
    entity.react();
    EXPECT_EQ(entity.age, Entity::kNeverDies - 1);
    EXPECT_FALSE(entity.dead);
}

TEST(ValueEntity, StoresItsCounterOneAboveItsNumber)
{
    const struct
    {
        std::int32_t start;
        std::int32_t added;
        // The expected value is start + added - 1: 4 + 0 gives 3, and 1 + 101 gives 101.
        std::int32_t stored;
    } cases[] = {{1, 1, 1}, {1, 101, 101}, {1, 2, 2}, {4, 0, 3}, {1, 0, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " + " << c.added);
        ValueEntity counter;
        counter.setValue(c.start);
        counter.addValue(c.added);
        EXPECT_EQ(counter.value(), c.stored);
    }
    EXPECT_EQ(ValueEntity().value(), 1);
}

} // namespace
