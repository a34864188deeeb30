/*
 * Feeds hand-built and embedded image resources through ResourceStream into ImageSet and checks
 * the resulting frames. The hand-built ones cover run decoding, damaged or shortened input,
 * reloading and frame selection; damage is expected to leave bitmaps that can still be used, not
 * to lose the counted frames. The file test covers loading by name, and the embedded test checks
 * frame sizes for the resources it can open. The last two tests take Bitmap alone, whose default
 * size and opaque box the decoder tests rely on.
 */
#include "gfx/ImageSet.h"

#include "gfx/ResourceStream.h"
#include "tests/gfx/ImageBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr std::uint8_t T = kTransparentIndex;

// Loads just the first length bytes. The block is freed on return while callers go on to read the
// frames, so the set must hold its own pixels and not point into the input.
void loadBytes(ImageSet& set, const Bytes& bytes, std::size_t length)
{
    const auto block = exactCopy(bytes, length);
    ResourceStream stream;
    stream.openBytes(block.get(), static_cast<std::uint32_t>(length));
    set.loadFrom(stream);
}

void loadBytes(ImageSet& set, const Bytes& bytes)
{
    loadBytes(set, bytes, bytes.size());
}

Bytes pixelsOf(const Bitmap& bitmap)
{
    return Bytes(bitmap.pixels, bitmap.pixels + bitmap.pixelCount);
}

// Four frames back to back: the first ends with a run that exactly fills it; the second uses
// the first one's escape as a plain pixel and has transparency; the third is empty.
Bytes fourFrames()
{
    // An escape byte is followed by a value and a run length. The first frame has 3 * 2 = 6
    // pixels: 0xE8 as a plain pixel, then 7 five times. The second has 0x00 as a plain pixel, then
    // T three times.
    return resourceBytes(4, {
                                frameBytes(3, 2, 0x00, {0xE8, 0x00, 7, 5}),
                                frameBytes(2, 2, 0xE8, {0x00, 0xE8, T, 3}),
                                frameBytes(0, 5, 0x01, {}),
                                frameBytes(1, 1, 0x01, {42}),
                            });
}

TEST(ImageSet, LoadsFramesBackToBack)
{
    ImageSet set;
    loadBytes(set, fourFrames());
    ASSERT_EQ(set.count(), 4);
    // Loading leaves the last frame selected, not the first.
    EXPECT_EQ(set.currentIndex(), 3);

    const Bitmap& first = *set.frame(0);
    EXPECT_EQ(first.width, 3);
    EXPECT_EQ(first.height, 2);
    EXPECT_EQ(pixelsOf(first), (Bytes{0xE8, 7, 7, 7, 7, 7}));
    EXPECT_FALSE(first.hasTransparency);
    // The hotspot is half the size with its fraction kept: 3 / 2 = 1.5.
    EXPECT_FLOAT_EQ(first.hotspotX, 1.5f);
    EXPECT_FLOAT_EQ(first.hotspotY, 1.0f);

    const Bitmap& second = *set.frame(1);
    EXPECT_EQ(pixelsOf(second), (Bytes{0x00, T, T, T}));
    EXPECT_TRUE(second.hasTransparency);
    // The edges of the opaque box are inclusive, so the single opaque pixel at column 0, row 0
    // gives right and bottom 0, not 1.
    EXPECT_FLOAT_EQ(second.opaqueRight, 0.0f);
    EXPECT_FLOAT_EQ(second.opaqueBottom, 0.0f);

    const Bitmap& empty = *set.frame(2);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.height, 5);
    EXPECT_EQ(empty.pixelCount, 0);

    EXPECT_EQ(pixelsOf(*set.frame(3)), Bytes{42});
}

struct FrameShape
{
    std::int32_t width;
    std::int32_t height;
};

// The size of a newly made Bitmap, by which a frame that was counted but not decoded can be told
// from the small decoded ones here.
constexpr FrameShape kUndecoded = {16, 16};

struct DamageCase
{
    const char* name;
    Bytes resource;
    // One shape for each frame the set should hold afterwards, decoded or not.
    std::vector<FrameShape> frames;
};

TEST(ImageSet, KeepsDamagedFramesAsUndecodedBitmaps)
{
    // Only the seventh byte differs from the right magic; the size and the pixel after it are well
    // formed.
    const Bytes wrongMagic = {'r', 'i', 'r', '/', 'r', 'l', 'f', 0, 0, 1, 0, 1, 0, 9};
    // Two kinds of damage are kept apart. If the header or size is unusable, that frame and the
    // later ones stay undecoded, as with 0xFFFF x 0xFFFF pixels backed by one run of 255. If only
    // a run is too long, the frame keeps its size and the next one still decodes: a 2 x 2 frame
    // takes 4 of the 255 pixels, and reading goes on after the run.
    const DamageCase cases[] = {
        {"a frame count of zero", resourceBytes(0, {frameBytes(1, 1, 0, {1})}), {}},
        {"a count cut in half", Bytes{0}, {}},
        {"a wrong magic stops every later frame",
         resourceBytes(3, {wrongMagic, frameBytes(1, 1, 0, {1}), frameBytes(1, 1, 0, {1})}),
         {kUndecoded, kUndecoded, kUndecoded}},
        {"more frames counted than present",
         resourceBytes(3, {frameBytes(2, 1, 0, {1, 2})}),
         {{2, 1}, kUndecoded, kUndecoded}},
        {"a size cut off",
         resourceBytes(1, {Bytes{'r', 'i', 'r', '/', 'r', 'l', 'e', 0, 0, 2, 0}}),
         {kUndecoded}},
        {"a size larger than the codes could make",
         resourceBytes(2, {frameBytes(0xFFFF, 0xFFFF, 0, {0, 1, 255}), frameBytes(1, 1, 0, {1})}),
         {kUndecoded, kUndecoded}},
        {"a run past the frame end is cut there",
         resourceBytes(2, {frameBytes(2, 2, 0, {0, 9, 255}), frameBytes(1, 1, 0, {1})}),
         {{2, 2}, {1, 1}}},
        {"codes cut short", resourceBytes(1, {frameBytes(4, 4, 0, {0, 9, 5})}), {{4, 4}}},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ImageSet set;
        loadBytes(set, c.resource);
        // Stops the test on a wrong count, because the loop below indexes the expected shapes by
        // the set's count.
        ASSERT_EQ(set.count(), static_cast<int>(c.frames.size()));
        for (int i = 0; i < set.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(set.frame(i)->width, c.frames[static_cast<std::size_t>(i)].width);
            EXPECT_EQ(set.frame(i)->height, c.frames[static_cast<std::size_t>(i)].height);
        }
    }
}

TEST(ImageSet, FillsTheMissingPixelsOfACutFrameWithTransparency)
{
    ImageSet set;
    // The codes give 3, then 9 twice, which is three of eight pixels. The other five become T, so
    // the frame must count as transparent although no code contained T, and its box ends at column
    // 2 of row 0.
    loadBytes(set, resourceBytes(1, {frameBytes(4, 2, 0, {3, 0, 9, 2})}));
    const Bitmap& cut = *set.current();
    EXPECT_EQ(pixelsOf(cut), (Bytes{3, 9, 9, T, T, T, T, T}));
    EXPECT_TRUE(cut.hasTransparency);
    EXPECT_FLOAT_EQ(cut.opaqueRight, 2.0f);
    EXPECT_FLOAT_EQ(cut.opaqueBottom, 0.0f);
}

TEST(ImageSet, SurvivesAResourceCutAnywhere)
{
    const Bytes whole = fourFrames();
    const FrameShape shapes[] = {{3, 2}, {2, 2}, {0, 5}, {1, 1}};
    // Includes length 0 and the full length, so each possible cut is tried as well as the intact
    // resource.
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE(testing::Message() << "cut after " << length << " bytes");
        ImageSet set;
        loadBytes(set, whole, length);
        // The count takes two bytes. Once both are present the set has four frames, even when no
        // frame data follows.
        ASSERT_EQ(set.count(), length < 2 ? 0 : 4);
        for (int i = 0; i < set.count(); ++i) {
            const Bitmap& frame = *set.frame(i);
            const FrameShape& shape = shapes[i];
            // The expected size is accepted even if the codes were cut, since such a frame keeps
            // its size; this test checks no pixels.
            const bool decoded = frame.width == shape.width && frame.height == shape.height;
            const bool undecoded = frame.width == 16 && frame.height == 16;
            EXPECT_TRUE(decoded || undecoded) << "frame " << i;
        }
    }
}

TEST(ImageSet, ReloadingReplacesEveryFrame)
{
    ImageSet set;
    loadBytes(set, fourFrames());
    loadBytes(set, resourceBytes(1, {frameBytes(1, 1, 0, {77})}));
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(pixelsOf(*set.current()), Bytes{77});
}

TEST(ImageSet, LoadsFromAFileAndKeepsItsFramesWhenTheNameIsMissing)
{
    // The random part keeps test runs that share the temporary directory from using the same file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("gfx_image_set_test_" + std::to_string(std::random_device{}()) + ".rir");
    {
        const Bytes bytes = resourceBytes(0, {});
        // The enclosing block closes the file, so its two bytes are written out before
        // loadResource reads them.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ImageSet set;
    loadBytes(set, fourFrames());
    // The failing load comes first, while there are four frames to lose. The successful load then
    // replaces them with none.
    EXPECT_FALSE(set.loadResource(path.string() + ".missing"));
    EXPECT_EQ(set.count(), 4);
    EXPECT_TRUE(set.loadResource(path.string()));
    EXPECT_EQ(set.count(), 0);
    EXPECT_EQ(set.current(), nullptr);
    std::filesystem::remove(path);
}

TEST(ImageSet, SelectsFramesByASixteenBitIndex)
{
    ImageSet set;
    loadBytes(set, fourFrames());
    const struct
    {
        int n;
        // The index is cut to its low 16 bits before the range check, and a result outside the set
        // selects frame 0. 65538 becomes 2 and -65535 becomes 1, while -1 becomes 65535, which is
        // out of range and gives 0.
        int expected;
    } cases[] = {{0, 0}, {3, 3}, {4, 0}, {65536, 0}, {65538, 2}, {-1, 0}, {-65535, 1}, {65539, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // Starts from frame 1, so that a case expecting 0 shows the index was really changed and
        // not just left as it was.
        set.select(1);
        set.select(c.n);
        EXPECT_EQ(set.currentIndex(), c.expected);
        EXPECT_EQ(set.current(), set.frame(c.expected));
    }
}

TEST(ImageSet, AnEmptySetHasNoFrameAndDrawsNothing)
{
    Bitmap screen;
    std::fill(screen.pixels, screen.pixels + screen.pixelCount, std::uint8_t{1});

    ImageSet set;
    EXPECT_EQ(set.frame(0), nullptr);
    set.drawFrame(screen, 0, 0, 0);
    EXPECT_TRUE(std::all_of(screen.pixels, screen.pixels + screen.pixelCount,
                            [](std::uint8_t v) { return v == 1; }));

    auto first = std::make_unique<Bitmap>();
    auto second = std::make_unique<Bitmap>();
    // Taken before the move, which leaves the unique_ptr empty; the set owns the bitmap from then
    // on.
    Bitmap* appended = second.get();
    set.append(std::move(first));
    set.append(std::move(second));
    EXPECT_EQ(set.current(), appended);
    EXPECT_EQ(set.currentIndex(), 1);

    std::fill(appended->pixels, appended->pixels + appended->pixelCount, std::uint8_t{5});
    set.drawCurrent(screen, 0, 0);
    EXPECT_EQ(screen.pixels[0], 5);
}

TEST(ImageSet, DecodesTheEmbeddedPicturesToTheirFrameSizes)
{
    struct Case
    {
        int id;
        std::vector<FrameShape> frames;
    };
    const auto repeat = [](int n, FrameShape shape) { return std::vector<FrameShape>(n, shape); };
    // Expands pairs of a repeat count and a shape into one shape per frame; the entry for 257
    // becomes 6 + 2 + 2 + 2 = 12 frames.
    const auto pairs = [](std::initializer_list<std::pair<int, FrameShape>> runs) {
        std::vector<FrameShape> frames;
        for (const auto& [n, shape] : runs) {
            frames.insert(frames.end(), static_cast<std::size_t>(n), shape);
        }
        return frames;
    };
    const Case cases[] = {
        {246, repeat(10, {10, 14})},
        {256, {{320, 400}, {320, 400}, {137, 9}, {119, 12}, {25, 24}}},
        {257, pairs({{6, {34, 18}}, {2, {77, 26}}, {2, {19, 8}}, {2, {75, 27}}})},
        {258, pairs({{4, {46, 24}}, {2, {86, 25}}, {2, {127, 25}}, {2, {47, 14}}, {2, {15, 14}}})},
        {259, repeat(11, {240, 280})},
        {260, repeat(6, {14, 13})},
        {261, repeat(4, {10, 6})},
    };
    int loaded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ResourceStream stream;
        // A resource that is not embedded is passed over, so the test also works with only some of
        // them present.
        if (!stream.open(c.id)) {
            continue;
        }
        ++loaded;
        ImageSet set;
        set.loadFrom(stream);
        // Every resource ends right after its last frame.
        EXPECT_EQ(stream.cursor, stream.size - 1);
        ASSERT_EQ(set.count(), static_cast<int>(c.frames.size()));
        for (int i = 0; i < set.count(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(set.frame(i)->width, c.frames[static_cast<std::size_t>(i)].width);
            EXPECT_EQ(set.frame(i)->height, c.frames[static_cast<std::size_t>(i)].height);
        }
    }
    // Without this the test would pass having checked nothing.
    if (loaded == 0) {
        GTEST_SKIP() << "no image resource is embedded yet";
    }
}

TEST(Bitmap, FindsTheBoxOfItsOpaquePixels)
{
    struct Case
    {
        const char* name;
        bool hasTransparency;
        std::vector<std::pair<int, int>> opaque; // all others are 236
        // With no opaque pixel the box is inverted: left and top equal the width and height, right
        // and bottom are -1. Code using the box can recognise this by left > right.
        float left, top, right, bottom;
    };
    const Case cases[] = {
        {"fully transparent", true, {}, 10, 6, -1, -1},
        {"two opaque pixels", true, {{2, 1}, {7, 4}}, 2, 1, 7, 4},
        {"one opaque pixel", true, {{9, 0}}, 9, 0, 9, 0},
        {"without transparency every pixel counts", false, {}, 0, 0, 9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bitmap bitmap;
        bitmap.resize(10, 6);
        std::fill(bitmap.pixels, bitmap.pixels + bitmap.pixelCount, T);
        for (const auto& [px, py] : c.opaque) {
            bitmap.pixels[py * 10 + px] = 3;
        }
        // Has to be set before recomputeBounds, which consults it: in the last case each pixel is
        // T, yet the box is the whole bitmap.
        bitmap.hasTransparency = c.hasTransparency;
        bitmap.recomputeBounds();
        EXPECT_FLOAT_EQ(bitmap.opaqueLeft, c.left);
        EXPECT_FLOAT_EQ(bitmap.opaqueTop, c.top);
        EXPECT_FLOAT_EQ(bitmap.opaqueRight, c.right);
        EXPECT_FLOAT_EQ(bitmap.opaqueBottom, c.bottom);
    }
}

TEST(Bitmap, StartsAsSixteenBySixteenWithACentredHotspot)
{
    Bitmap bitmap;
    EXPECT_EQ(bitmap.width, 16);
    EXPECT_EQ(bitmap.frameHeight, 16);
    EXPECT_EQ(bitmap.capacity, 256);
    EXPECT_FALSE(bitmap.hasTransparency);
    EXPECT_FLOAT_EQ(bitmap.hotspotX, 8.0f);
    // Resizing also resets the derived fields: the hotspot moves to half the new size, and the box
    // ends at the last column, 13 - 1 = 12.
    bitmap.resize(13, 7);
    EXPECT_FLOAT_EQ(bitmap.hotspotX, 6.5f);
    EXPECT_FLOAT_EQ(bitmap.hotspotY, 3.5f);
    EXPECT_FLOAT_EQ(bitmap.opaqueRight, 12.0f);
}

} // namespace
