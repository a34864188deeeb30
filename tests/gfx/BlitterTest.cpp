/*
 * Compares blit with a slow reference copy that tests the bounds of each pixel. A case fills a
 * target with one background value, draws a source at an offset and then checks the target's
 * pixels, so a stray write shows as well as a missing one. Where expectedBlit is used it must run
 * before blit, because it starts from the target's pixels as they are at that moment. Two smaller
 * tests use fixed expectations instead: a source that just misses the target, and the transparent
 * index with and without transparency.
 */
#include "gfx/Blitter.h"

#include "gfx/Bitmap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint8_t T = kTransparentIndex;
// Must be a value that paintPattern cannot produce: its pixels are 0 to 198 or T, so a 200 in the
// result means the pixel was left alone.
constexpr std::uint8_t kBackground = 200;

// A bitmap of w x h whose pixels are all different (and not 236), with every third pixel
// transparent, so that any misplaced or skipped pixel shows.
void paintPattern(Bitmap& bitmap, std::int32_t w, std::int32_t h)
{
    bitmap.resize(w, h);
    for (std::int32_t i = 0; i < bitmap.pixelCount; ++i) {
        // Pixel 4 becomes 4 and pixel 5 becomes T. The plain values start again at 0 from pixel
        // 199, which only the sources with more than 199 pixels reach.
        bitmap.pixels[i] = i % 3 == 2 ? T : static_cast<std::uint8_t>(i % 199);
    }
}

// The copy, pixel by pixel with a bounds test for each.
std::vector<std::uint8_t> expectedBlit(const Bitmap& target, const Bitmap& source, int x, int y)
{
    // Starts from the target's own content, so that clipped and transparent pixels keep what was
    // there.
    std::vector<std::uint8_t> out(target.pixels, target.pixels + target.pixelCount);
    for (int r = 0; r < source.height; ++r) {
        for (int c = 0; c < source.width; ++c) {
            const int tx = x + c;
            const int ty = y + r;
            const std::uint8_t v = source.pixels[r * source.width + c];
            // With a source 4 wide at x = -3, columns 0 to 2 give tx -3 to -1 and are skipped;
            // column 3 lands on tx 0.
            if (tx < 0 || ty < 0 || tx >= target.width || ty >= target.height) {
                continue;
            }
            // Without hasTransparency, T is an ordinary colour and is copied like the rest.
            if (!source.hasTransparency || v != T) {
                out[static_cast<std::size_t>(ty * target.width + tx)] = v;
            }
        }
    }
    return out;
}

struct Placement
{
    const char* name;
    int sourceWidth;
    int sourceHeight;
    int x;
    int y;
};

TEST(Blitter, ClipsAtEveryEdge)
{
    constexpr int kTargetWidth = 9;
    constexpr int kTargetHeight = 7;
    // The offsets sit on both sides of each limit. On a target 9 wide, a source 4 wide fits at x =
    // 5, shows one column at x = 8 and nothing at x = 9; on the left, -3 still shows one column
    // and -4 none.
    const Placement placements[] = {
        {"inside", 4, 3, 2, 2},
        {"at the origin", 4, 3, 0, 0},
        {"in the bottom-right corner", 4, 3, 5, 4},
        {"over the left edge", 4, 3, -2, 1},
        {"over the right edge", 4, 3, 7, 1},
        {"over the top edge", 4, 3, 1, -2},
        {"over the bottom edge", 4, 3, 1, 6},
        {"over the top-left corner", 4, 3, -3, -2},
        {"over the bottom-right corner", 4, 3, 8, 6},
        {"touching the left edge from outside", 4, 3, -4, 1},
        {"touching the top edge from outside", 4, 3, 1, -3},
        {"just past the right edge", 4, 3, 9, 1},
        {"just past the bottom edge", 4, 3, 1, 7},
        {"far outside", 4, 3, -100, 200},
        {"one pixel in from the left", 4, 3, -3, 0},
        {"one pixel in from the top", 4, 3, 0, -2},
        {"larger in both directions at a negative position", 20, 15, -5, -4},
        {"larger and reaching only the corner", 20, 15, -19, -14},
        {"full width, whole block", 9, 7, 0, 0},
        {"full width, cut at the top", 9, 5, 0, -2},
        {"full width, cut at the bottom", 9, 5, 0, 4},
        {"full width, shifted right", 9, 3, 1, 2},
        {"an empty bitmap", 0, 3, 2, 2},
    };
    for (const bool keyed : {false, true}) {
        for (const Placement& p : placements) {
            SCOPED_TRACE(testing::Message() << p.name << (keyed ? ", keyed" : ", plain"));
            Bitmap target;
            target.resize(kTargetWidth, kTargetHeight);
            std::fill(target.pixels, target.pixels + target.pixelCount, kBackground);
            Bitmap source;
            paintPattern(source, p.sourceWidth, p.sourceHeight);
            // The pattern holds T in both rounds, so only this flag decides whether those pixels
            // are drawn. In the 20 x 15 source at (-19, -14) just pixel 14 * 20 + 19 = 299 reaches
            // the target, and it is T: the plain copy writes it at the origin, the keyed copy
            // leaves the background.
            source.hasTransparency = keyed;

            const std::vector<std::uint8_t> expected = expectedBlit(target, source, p.x, p.y);
            blit(target, source, p.x, p.y);
            EXPECT_EQ(std::vector<std::uint8_t>(target.pixels, target.pixels + target.pixelCount),
                      expected);
        }
    }
}

TEST(Blitter, DrawsNothingWhenTheBitmapOnlyTouchesTheTarget)
{
    const struct
    {
        int x;
        int y;
    } cases[] = {{-4, 0}, {0, -3}, {9, 0}, {0, 7}, {-4, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        Bitmap target;
        target.resize(9, 7);
        std::fill(target.pixels, target.pixels + target.pixelCount, kBackground);
        Bitmap source;
        source.resize(4, 3);
        // No source pixel equals the background, so a single drawn pixel lowers the count below
        // pixelCount.
        std::fill(source.pixels, source.pixels + source.pixelCount, std::uint8_t{1});
        blit(target, source, c.x, c.y);
        EXPECT_EQ(std::count(target.pixels, target.pixels + target.pixelCount, kBackground),
                  target.pixelCount);
    }
}

TEST(Blitter, CopiesTheTransparentIndexOnlyFromBitmapsWithoutTransparency)
{
    Bitmap source;
    source.resize(2, 1);
    source.pixels[0] = T;
    source.pixels[1] = 7;
    for (const bool keyed : {false, true}) {
        SCOPED_TRACE(keyed);
        Bitmap target;
        target.resize(2, 1);
        std::fill(target.pixels, target.pixels + target.pixelCount, kBackground);
        source.hasTransparency = keyed;
        blit(target, source, 0, 0);
        EXPECT_EQ(target.pixels[0], keyed ? kBackground : T);
        EXPECT_EQ(target.pixels[1], 7);
    }
}

// Every row width takes one of the copy's paths (single pixels, and windows of 8, 16 and 32
// pixels with the last window moved back); the transparent margins fall outside the drawn
// box; a narrowed collision box must not cut the picture.
TEST(Blitter, KeyedCopyOfEveryRowWidthMatchesThePixelRule)
{
    for (int w = 1; w <= 70; ++w) {
        SCOPED_TRACE(w);
        Bitmap source;
        // The four extra columns leave room for a transparent margin at each side; the top row is
        // cleared further down as well. What can be drawn is then columns 1 to w + 2 of rows 1 to
        // 4.
        paintPattern(source, w + 4, 5);
        for (int r = 0; r < source.height; ++r) {
            source.pixels[r * source.width] = T;
            source.pixels[r * source.width + source.width - 1] = T;
        }
        std::fill(source.pixels, source.pixels + source.width, T);
        source.hasTransparency = true;
        // Has to follow the margin painting, since the box is computed from the pixels, and come
        // before the narrowing, which it would overwrite.
        source.recomputeBounds();
        // The box covers rows 1 to 4, so this moves its top to 3 and its bottom to 2. A copy that
        // took its rows from these fields would draw nothing.
        source.opaqueTop += 2.0f;
        source.opaqueBottom -= 2.0f;
        // At -3 the left margin and two more columns are clipped. The right edge stays clear even
        // for the widest source: 5 + 74 = 79, below 90.
        for (const int x : {-3, 0, 5}) {
            SCOPED_TRACE(x);
            Bitmap target;
            target.resize(90, 8);
            std::fill(target.pixels, target.pixels + target.pixelCount, kBackground);
            const std::vector<std::uint8_t> expected = expectedBlit(target, source, x, 1);
            blit(target, source, x, 1);
            EXPECT_EQ(std::vector<std::uint8_t>(target.pixels, target.pixels + target.pixelCount),
                      expected);
        }
    }
}

} // namespace
