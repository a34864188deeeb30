/*
 * Decodes short run-length streams and compares both the pixels and the number of source bytes
 * taken. The first source byte sets the escape value. After it, that value opens a code of three
 * bytes, escape, pixel and count, while another byte is a pixel by itself. Decoding stops when the
 * frame is full or the source ends, and each table case starts with a fresh decoder.
 */
#include "gfx/Bitmap.h"
#include "gfx/RunLengthDecoder.h"

#include "tests/gfx/ImageBytes.h"

#include <gtest/gtest.h>

namespace {

// Marks the pixels in an expected frame that no code reaches.
constexpr std::uint8_t T = kTransparentIndex;

// The given pixels followed by transparent ones up to size.
Bytes thenTransparent(Bytes pixels, std::size_t size)
{
    pixels.resize(size, T);
    return pixels;
}

struct DecodeCase
{
    const char* name;
    Bytes source; // escape byte first
    std::int32_t outputSize;
    Bytes expected;
    // Includes the escape byte. A code cut short by the end of the source counts with the bytes it
    // has, as in 1 + 1 + 2 = 4 for the code without a count.
    std::uint32_t consumed;
};

TEST(RunLengthDecoder, DecodesCodesIntoExactlyTheFrame)
{
    // In the second case 0x00 9 3 writes three nines and the 4 fills the last pixel, so 1 + 3 + 1
    // = 5 bytes are taken.
    const DecodeCase cases[] = {
        {"single pixels", {0x00, 5, 6, 7, 8}, 4, {5, 6, 7, 8}, 5},
        {"a run", {0x00, 0x00, 9, 3, 4}, 4, {9, 9, 9, 4}, 5},
        {"the escape value only as a run", {0xE8, 0xE8, 0xE8, 2}, 2, {0xE8, 0xE8}, 4},
        {"a zero run gives nothing but takes three bytes", {0x01, 0x01, 7, 0, 3, 4}, 2, {3, 4}, 6},
        {"a run exactly fills, the rest is left",
         {0x02, 1, 0x02, 5, 3, 99, 99},
         4,
         {1, 5, 5, 5},
         5},
        {"a run that overruns is cut at the frame end", {0x02, 0x02, 5, 255, 99}, 3, {5, 5, 5}, 4},
        {"codes that end early leave the rest transparent", {0x04, 1, 2}, 4, {1, 2, T, T}, 3},
        {"codes that end inside a run", {0x04, 1, 0x04, 6}, 4, {1, T, T, T}, 4},
        {"a short run, then the codes end",
         {0x00, 0x00, 9, 3},
         20,
         thenTransparent({9, 9, 9}, 20),
         4},
        {"a short run, then the codes end inside a run",
         {0x00, 0x00, 9, 2, 0x00, 5},
         18,
         thenTransparent({9, 9}, 18),
         6},
        {"an empty frame takes the escape byte", {0x00, 1, 2}, 0, {}, 1},
        {"nothing but the escape byte", {0x00}, 2, {T, T}, 1},
        {"no bytes at all", {}, 2, {T, T}, 0},
    };
    for (const DecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto source = exactCopy(c.source, c.source.size());
        RunLengthDecoder decoder;
        const std::uint32_t consumed =
            decoder.decode(source.get(), static_cast<std::uint32_t>(c.source.size()), c.outputSize);
        EXPECT_EQ(consumed, c.consumed);
        // The size has to be right before a range is built from it.
        ASSERT_EQ(decoder.outputSize(), c.outputSize);
        EXPECT_EQ(Bytes(decoder.output(), decoder.output() + decoder.outputSize()), c.expected);
    }
}

TEST(RunLengthDecoder, RunsContinueAcrossRows)
{
    // Runs of 255 across rows of 240, as in the stored pictures.
    const Bytes source = {0x00, 0x00, 3, 255, 0x00, 4, 225};
    // 255 + 225 = 480 pixels fill both rows. The value changes at index 255, column 15 of the
    // second row, so the first run has to go on past the row end at 239.
    RunLengthDecoder decoder;
    EXPECT_EQ(decoder.decode(source.data(), 7, 240 * 2), 7u);
    const std::uint8_t* out = decoder.output();
    EXPECT_EQ(out[239], 3);
    EXPECT_EQ(out[240], 3);
    EXPECT_EQ(out[254], 3);
    EXPECT_EQ(out[255], 4);
    EXPECT_EQ(out[479], 4);
}

} // namespace
