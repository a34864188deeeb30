/*
 * Draws single-coloured pictures through a Sprite into a cleared surface and reads the result back
 * as a bounding box, so placement, clipping and visibility show as four numbers. A sprite takes
 * its frame from one bitmap or from an ImageSet and keeps a pointer to it, so the tests hold the
 * pictures for as long as the sprite is used. They also set target before drawing. The later tests
 * look at what the sprite stores itself: geometry copied when a frame is selected, and a box that
 * follows its position.
 */
#include "gfx/Sprite.h"

#include "gfx/Bitmap.h"
#include "gfx/ImageSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

namespace {

// The pictures are filled with 7, so a pixel still at 0 was not drawn on.
constexpr std::uint8_t kBackground = 0;

// A sprite draws into its target surface.
class SpriteTest : public testing::Test
{
protected:
    SpriteTest()
    {
        screen.resize(320, 400);
        std::fill(screen.pixels, screen.pixels + screen.pixelCount, kBackground);
    }

    static std::unique_ptr<Bitmap> filled(std::int32_t w, std::int32_t h, std::uint8_t value)
    {
        auto bitmap = std::make_unique<Bitmap>();
        bitmap->resize(w, h);
        std::fill(bitmap->pixels, bitmap->pixels + bitmap->pixelCount, value);
        return bitmap;
    }

    // The smallest box around the pixels that are not background: left, top, right, bottom.
    std::array<int, 4> drawnBox() const
    {
        // Starts inside out, so the first drawn pixel sets all four sides. Right and bottom are
        // the last drawn column and row, not one past them. With nothing drawn they stay at -1.
        std::array<int, 4> box = {screen.width, screen.height, -1, -1};
        for (int y = 0; y < screen.height; ++y) {
            for (int x = 0; x < screen.width; ++x) {
                if (screen.pixels[y * screen.width + x] != kBackground) {
                    box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x),
                           std::max(box[3], y)};
                }
            }
        }
        return box;
    }

    Bitmap screen;
};

TEST_F(SpriteTest, IsPlacedByTheCentreOfItsPicture)
{
    // For the width of 34 the left edge is 100 - 17 = 83 and the right 83 + 34 - 1 = 116. For the
    // height of 13 the top is 50 - 6 = 44 and the bottom 44 + 13 - 1 = 56. The fraction in 100.9
    // does not move the picture. In the last case the picture would start at (-3, -2), so only
    // columns 0 to 6 and rows 0 to 3 remain.
    const struct
    {
        std::int32_t w, h;
        float x, y;
        std::array<int, 4> box;
    } cases[] = {
        {34, 18, 100.0f, 50.0f, {83, 41, 116, 58}},
        {14, 13, 100.0f, 50.0f, {93, 44, 106, 56}},
        {14, 13, 100.9f, 50.9f, {93, 44, 106, 56}},
        {10, 6, 2.0f, 1.0f, {0, 0, 6, 3}}, // clipped at the top-left
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        // The cases share one surface, and a picture left from the case before would widen the
        // box.
        std::fill(screen.pixels, screen.pixels + screen.pixelCount, kBackground);
        const auto bitmap = filled(c.w, c.h, 7);
        Sprite sprite(bitmap.get());
        sprite.target = &screen;
        EXPECT_EQ(sprite.ix, 100);
        EXPECT_EQ(sprite.iz, 100);
        sprite.setPosition(c.x, c.y);
        sprite.draw();
        EXPECT_EQ(drawnBox(), c.box);
    }
}

TEST_F(SpriteTest, DrawsNothingWhenDeadOrHidden)
{
    const auto bitmap = filled(4, 4, 7);
    Sprite hidden(bitmap.get());
    hidden.target = &screen;
    hidden.visible = false;
    hidden.draw();
    Sprite dead(bitmap.get());
    dead.target = &screen;
    dead.dead = true;
    dead.draw();
    ImageSet empty;
    // A set without pictures gives the sprite a null frame, and draw has to cope with that.
    Sprite none(&empty);
    none.target = &screen;
    EXPECT_EQ(none.frame, nullptr);
    none.draw();
    // One check serves all three sprites, because the right side is -1 only while no pixel has
    // been drawn.
    EXPECT_EQ(drawnBox()[2], -1);
}

TEST_F(SpriteTest, TakesCopiesOfTheFrameGeometry)
{
    ImageSet set;
    set.append(filled(10, 6, 7));
    set.append(filled(20, 8, 7));
    Sprite sprite(&set);
    sprite.target = &screen;
    EXPECT_EQ(sprite.frame, set.frame(0));
    EXPECT_FLOAT_EQ(sprite.hotspotX, 5.0f);

    // 65537 is 65536 + 1, and frame 1 is what it selects.
    sprite.selectFrame(65537);
    EXPECT_EQ(sprite.frame, set.frame(1));
    EXPECT_FLOAT_EQ(sprite.hotspotX, 10.0f);
    // The bound is the last column, 20 - 1 = 19, and not the width.
    EXPECT_FLOAT_EQ(sprite.boundsRight, 19.0f);

    // The sprite holds its own copy, so a change in the picture reaches it only when a frame is
    // selected again, even if it is the same one.
    set.current()->opaqueRight = 12.0f;
    EXPECT_FLOAT_EQ(sprite.boundsRight, 19.0f);
    sprite.selectFrame(1);
    EXPECT_FLOAT_EQ(sprite.boundsRight, 12.0f);

    const auto single = filled(4, 2, 7);
    Sprite alone(single.get());
    alone.target = &screen;
    // With a single bitmap there is no set to choose from, so frame and hotspot stay as they were.
    alone.selectFrame(1);
    EXPECT_EQ(alone.frame, single.get());
    EXPECT_FLOAT_EQ(alone.hotspotX, 2.0f);
}

TEST_F(SpriteTest, OverlapsBoxesThatTouchAtAnEdge)
{
    // A 10 x 6 sprite at (100, 50): its box runs from (95, 47) to (104, 52).
    const auto bitmap = filled(10, 6, 7);
    Sprite sprite(bitmap.get());
    sprite.target = &screen;
    sprite.setPosition(100.0f, 50.0f);
    sprite.updateBox();
    EXPECT_FLOAT_EQ(sprite.boxLeft, 95.0f);
    EXPECT_FLOAT_EQ(sprite.boxBottom, 52.0f);

    // Edges count as part of the box: 104 touches while 104.5 does not. In the last case the
    // tested box has no corner inside the sprite, so comparing corners alone would miss it.
    const struct
    {
        const char* name;
        float l, t, r, b;
        bool overlaps;
    } cases[] = {
        {"inside", 97, 48, 99, 50, true},
        {"touching the right edge", 104, 48, 110, 50, true},
        {"touching the left edge", 90, 48, 95, 50, true},
        {"touching the bottom edge", 97, 52, 99, 60, true},
        {"touching the top edge", 97, 40, 99, 47, true},
        {"just right of it", 104.5f, 48, 110, 50, false},
        {"just left of it", 90, 48, 94.5f, 50, false},
        {"just below", 97, 52.5f, 99, 60, false},
        {"just above", 97, 40, 99, 46.5f, false},
        {"around it", 0, 0, 300, 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sprite.overlapsBox(c.l, c.t, c.r, c.b), c.overlaps);
    }

    // The box follows the float position, not the truncated one.
    Sprite other(bitmap.get());
    other.target = &screen;
    // Cut to 109, the position would put the left edge at 104 and the boxes would already touch.
    // The move by -0.5 brings the edge there.
    other.setPosition(109.5f, 50.0f); // box from 104.5
    EXPECT_FALSE(sprite.overlaps(other));
    other.moveBy(-0.5f, 0.0f);
    EXPECT_TRUE(sprite.overlaps(other));
}

} // namespace
