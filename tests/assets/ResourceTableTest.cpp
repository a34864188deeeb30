// The resources the program carries, read with the game's own readers: every picture frame
// has the size and transparency the game relies on, and the palettes and sounds have the
// formats it expects.

#include "display/Palette.h"
#include "gfx/ImageSet.h"
#include "sound/WaveData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct FrameFacts
{
    int width;
    int height;
    bool transparent;
};

// One picture resource and its expected frames in frame order: entry n describes frame n, and the
// number of entries is also the expected frame count.
struct ImageTable
{
    int id;
    std::vector<FrameFacts> frames;
};

// Gives n equal entries. n must not be negative, since the cast to size_t would turn it into a
// huge count.
std::vector<FrameFacts> repeat(int n, FrameFacts frame)
{
    return std::vector<FrameFacts>(static_cast<std::size_t>(n), frame);
}

// Strings the runs together in the order given, which decides the frame number each entry stands
// for. For 257 the runs of 6, 2, 2 and 2 make 12 entries, so the 19 by 8 pictures are frames 8 and
// 9.
std::vector<FrameFacts> join(std::initializer_list<std::vector<FrameFacts>> parts)
{
    std::vector<FrameFacts> all;
    for (const auto& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(Resources, EveryFrameHasItsSizeAndTransparency)
{
    const std::vector<ImageTable> images = {
        {246, repeat(10, {10, 14, true})},
        {256,
         {{320, 400, false}, {320, 400, false}, {137, 9, false}, {119, 12, false}, {25, 24, true}}},
        {257, join({repeat(6, {34, 18, true}), repeat(2, {77, 26, true}), repeat(2, {19, 8, true}),
                    repeat(2, {75, 27, true})})},
        {258,
         join({repeat(4, {46, 24, true}), repeat(2, {86, 25, true}), repeat(2, {127, 25, true}),
               repeat(2, {47, 14, true}), repeat(2, {15, 14, true})})},
        {259, join({repeat(1, {240, 280, false}), repeat(10, {240, 280, true})})},
        {260, repeat(6, {14, 13, true})},
        {261, repeat(4, {10, 6, true})},
    };
    for (const ImageTable& image : images) {
        SCOPED_TRACE(image.id);
        ImageSet set;
        ASSERT_TRUE(set.loadResource(image.id));
        // Has to stop the test when it fails: the loop below runs to the set's own count, and a
        // longer set would index past the end of image.frames.
        ASSERT_EQ(set.count(), static_cast<int>(image.frames.size()));
        for (int n = 0; n < set.count(); ++n) {
            SCOPED_TRACE(n);
            const Bitmap& frame = *set.frame(n);
            const FrameFacts& expected = image.frames[static_cast<std::size_t>(n)];
            EXPECT_EQ(frame.width, expected.width);
            EXPECT_EQ(frame.height, expected.height);
            EXPECT_EQ(frame.hasTransparency, expected.transparent);
            // A picture's opaque part is never empty.
            EXPECT_LE(frame.opaqueLeft, frame.opaqueRight);
        }
    }
}

TEST(Resources, MessageCardsLeaveTheLogoOfTheBlankCardVisible)
{
    ImageSet cards;
    ASSERT_TRUE(cards.loadResource(259));
    // Starts at 1 because frame 0 is the blank card itself, the one frame of 259 listed above
    // without transparency.
    for (int n = 1; n < cards.count(); ++n) {
        SCOPED_TRACE(n);
        const Bitmap& card = *cards.frame(n);
        // On a card of 240 by 280 these limits keep a margin of 12 pixels at the left and right,
        // 10 at the top and 60 at the bottom free of opaque pixels.
        EXPECT_GE(card.opaqueLeft, 12.0f);
        EXPECT_GE(card.opaqueTop, 10.0f);
        EXPECT_LE(card.opaqueRight, 228.0f);
        EXPECT_LE(card.opaqueBottom, 220.0f);
    }
}

TEST(Resources, RiverBuoyFramesAreTheSameBothWays)
{
    ImageSet river;
    ASSERT_TRUE(river.loadResource(258));
    // Each number is the first of a pair of equal size in the table above: 47 by 14 for frames 8
    // and 9, 15 by 14 for frames 10 and 11.
    for (int n : {8, 10}) {
        const Bitmap& right = *river.frame(n);
        const Bitmap& left = *river.frame(n + 1);
        // std::equal gets no end for the second range, so this relies on both frames having the
        // same pixel count.
        EXPECT_TRUE(std::equal(right.pixels, right.pixels + right.pixelCount, left.pixels)) << n;
    }
}

TEST(Resources, PalettesRunFromWhiteToTheirDarkestColour)
{
    const struct
    {
        int id;
        PaletteEntry darkest;
    } palettes[] = {{139, {2, 4, 1, 0}}, {140, {0, 0, 0, 0}}};
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.id);
        Palette palette;
        // Fills the entries with a grey that neither end of the loaded palette may have. Had the
        // load left entry 0 alone, its sum would be 27 and not 765.
        palette.setGradient(0, 236, {9, 9, 9, 0}, {9, 9, 9, 0});
        ASSERT_NE(palette.loadFromBitmap(p.id), 0);
        const PaletteEntry& first = palette.entry(0);
        const PaletteEntry& last = palette.entry(235);
        EXPECT_EQ(first.red + first.green + first.blue, 3 * 255);
        EXPECT_EQ(last.red, p.darkest.red);
        EXPECT_EQ(last.green, p.darkest.green);
        EXPECT_EQ(last.blue, p.darkest.blue);
        // Ordered from light to dark by luma.
        const auto luma = [](const PaletteEntry& e) {
            // The weights add up to 1000, which keeps the luma in whole numbers: white gives
            // 255000, the darkest colour of 139 gives 3060.
            return 299 * e.red + 587 * e.green + 114 * e.blue;
        };
        for (int i = 1; i < 236; ++i) {
            // Neighbours of equal luma pass; only a step to a lighter colour fails.
            EXPECT_GE(luma(palette.entry(i - 1)), luma(palette.entry(i))) << i;
        }
    }
}

TEST(Resources, SoundsAreMonoEightBitAtTheirRatesAndLengths)
{
    const struct
    {
        int id;
        std::uint32_t rate;
        double seconds;
    } sounds[] = {{363, 6000, 0.27}, {364, 6000, 0.44}, {365, 6000, 0.37},  {366, 6000, 0.42},
                  {368, 6000, 2.34}, {369, 6000, 0.90}, {370, 6000, 11.16}, {371, 11025, 0.57},
                  {372, 6000, 1.66}, {373, 6000, 0.86}};
    for (const auto& s : sounds) {
        SCOPED_TRACE(s.id);
        WaveFormatRecord format;
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
        // The format and size mean something only after a successful find, so a failure ends the
        // test here.
        ASSERT_TRUE(findWaveResource(s.id, &format, &data, &size));
        EXPECT_EQ(format.formatTag(), WaveFormatRecord::kPcm);
        EXPECT_EQ(format.channels(), 1);
        EXPECT_EQ(format.bitsPerSample(), 8);
        EXPECT_EQ(format.samplesPerSecond(), s.rate);
        // Mono at eight bits is one byte per sample, so size over rate is the length in seconds.
        // Sound 363 should have about 1620 bytes for its 0.27 s, and the tolerance of 0.01 s
        // allows 60 bytes either way.
        EXPECT_NEAR(static_cast<double>(size) / s.rate, s.seconds, 0.01);
    }
}

} // namespace
