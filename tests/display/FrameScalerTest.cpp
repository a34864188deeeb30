/*
 * Checks the way from palette indices to 32-bit pixels: building the colour table, enlarging a
 * whole frame, and enlarging just a rectangle of it. The scaling tests make their input with
 * patternFrame() and distinctColours(), so a pixel taken from the wrong place shows up as a wrong
 * colour. The buffers under test are larger than the picture and filled with kPadding beforehand,
 * which reveals a write outside it. The rectangle test takes its expected pixels from
 * scaleFrame(), so it means little while the whole-frame test fails.
 */
#include "display/FrameScaler.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Its top byte is 0x12 while the table colours here have 0xFF there, so an untouched pixel cannot
// pass for a written one.
constexpr std::uint32_t kPadding = 0x12345678u;

// A frame whose neighbouring pixels differ, and a table in which every index has a colour of
// its own.
std::vector<std::uint8_t> patternFrame(int width, int height)
{
    std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
    for (std::size_t i = 0; i < indices.size(); ++i) {
        // The cast keeps the low eight bits. As 17 is odd, values repeat only after 256 pixels, so
        // the frames of 15 and 35 pixels used here have no index twice.
        indices[i] = static_cast<std::uint8_t>(i * 17 + 3);
    }
    return indices;
}

ColourTable distinctColours()
{
    ColourTable colours{};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // The factor is odd, so the low 24 bits differ for all 256 indices. At index 255 the
        // product runs over into the top byte, where the 0xFF already has every bit set.
        colours[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 0x010203u);
    }
    return colours;
}

TEST(FrameScaler, TableHoldsTheColoursInUseAndBlackBeyond)
{
    Palette palette;
    // The gradient spans all 256 entries, not just those in use, so the black expected beyond
    // kUsedColours has to come from colourTable().
    palette.setGradient(0, 256, {10, 20, 30, 0}, {250, 140, 90, 0});
    const ColourTable colours = colourTable(palette);
    for (int i = 0; i < Palette::kEntryCount; ++i) {
        SCOPED_TRACE(i);
        const PaletteEntry& e = palette.entry(i);
        // Opaque alpha comes on top, then red, green and blue: a colour of 10, 20, 30 gives
        // 0xFF0A141E. The shifts bind tighter than the bars, so no brackets are needed.
        const std::uint32_t want = i < Palette::kUsedColours
                                       ? 0xFF000000u | e.red << 16 | e.green << 8 | e.blue
                                       : 0xFF000000u;
        EXPECT_EQ(colours[static_cast<std::size_t>(i)], want);
    }
}

TEST(FrameScaler, EachPixelBecomesASquareAndThePaddingStaysUntouched)
{
    constexpr int kWidth = 5;
    constexpr int kHeight = 3;
    const std::vector<std::uint8_t> indices = patternFrame(kWidth, kHeight);
    const ColourTable colours = distinctColours();
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(scale);
        // The stride counts pixels, not bytes: at scale 2 a row is 13 long, 10 of picture and 3 of
        // gap.
        const int stride = kWidth * scale + 3; // rows with a gap after them
        std::vector<std::uint32_t> out(static_cast<std::size_t>(stride) * kHeight * scale,
                                       kPadding);
        scaleFrame(indices.data(), kWidth, kHeight, colours, scale, out.data(), stride);
        for (int y = 0; y < kHeight * scale; ++y) {
            for (int x = 0; x < stride; ++x) {
                const std::uint32_t got = out[static_cast<std::size_t>(y * stride + x)];
                // The divisions round down, so a whole square shares one index: at scale 2 the
                // output pixel at 3,2 comes from frame pixel 1,1, which is index 6.
                const std::uint32_t want = x < kWidth * scale
                                               ? colours[indices[(y / scale) * kWidth + x / scale]]
                                               : kPadding;
                ASSERT_EQ(got, want) << "at " << x << "," << y;
            }
        }
    }
}

// Any rectangle of the scaled frame, whether or not it follows the squares, gets exactly the
// colours the whole frame has there, and the output around it stays as it was.
TEST(FrameScaler, AnAreaGetsTheColoursOfTheWholeFrameThereAndNothingElse)
{
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    const std::vector<std::uint8_t> indices = patternFrame(kWidth, kHeight);
    const ColourTable colours = distinctColours();
    for (int scale = 1; scale <= 4; ++scale) {
        const int fullWidth = kWidth * scale;
        const int fullHeight = kHeight * scale;
        std::vector<std::uint32_t> whole(static_cast<std::size_t>(fullWidth * fullHeight));
        scaleFrame(indices.data(), kWidth, kHeight, colours, scale, whole.data(), fullWidth);
        // Left, top, width and height in scaled pixels. Each area lies inside the frame at all
        // four scales, which matters because scaleFrameArea() is given no frame height to check
        // against.
        const ScaledArea areas[] = {
            {0, 0, fullWidth, fullHeight},             // all of it
            {0, 0, 1, 1},                              // one pixel
            {scale, scale, scale * 2, scale},          // along the squares
            {1, scale - 1, fullWidth - 2, 2},          // across them
            {fullWidth - 1, fullHeight - 1, 1, 1},     // the last pixel
            {scale / 2, 1, scale + 1, fullHeight - 1}, // a column through several
            {2, 2, 0, 3},                              // empty
        };
        for (const ScaledArea& area : areas) {
            SCOPED_TRACE(testing::Message() << "scale " << scale << " area " << area.left << ","
                                            << area.top << " " << area.width << "x" << area.height);
            // Two spare columns, and one spare row below, catch writes past the area. For the
            // empty area the whole buffer of 2 by 4 is spare and has to stay as it was.
            const int stride = area.width + 2;
            std::vector<std::uint32_t> out(static_cast<std::size_t>(stride * (area.height + 1)),
                                           kPadding);
            scaleFrameArea(indices.data(), kWidth, colours, scale, area, out.data(), stride);
            for (int y = 0; y <= area.height; ++y) {
                for (int x = 0; x < stride; ++x) {
                    const bool inside = x < area.width && y < area.height;
                    // The output starts at the area's own corner, so its offset is added only when
                    // looking into the whole frame. At scale 2, with the area at 2,2, output pixel
                    // 1,0 is compared with element 2 * 14 + 3 = 31.
                    const std::uint32_t want =
                        inside ? whole[static_cast<std::size_t>((area.top + y) * fullWidth +
                                                                area.left + x)]
                               : kPadding;
                    ASSERT_EQ(out[static_cast<std::size_t>(y * stride + x)], want)
                        << "at " << x << "," << y;
                }
            }
        }
    }
}

} // namespace
