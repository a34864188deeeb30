// The palette reader takes the colour table of an 8-bit Windows bitmap and refuses anything
// else, leaving the colours it had.

#include "display/Palette.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Stores the lowest byte first and never grows the vector, so the `size` bytes from `at` on must
// already exist. With size 4, 300 becomes 44, 1, 0, 0.
void putLittle(Bytes& bytes, std::size_t at, std::uint32_t value, int size)
{
    for (int i = 0; i < size; ++i) {
        bytes[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// A bitmap of the given depth whose colour table holds `colours` entries (blue, green, red,
// reserved), entry i being (i, 2i, 3i) in red, green and blue.
Bytes bitmap(std::uint32_t bitsPerPixel, std::uint32_t colours, std::uint32_t declared)
{
    // File header, info header and four bytes per colour: 256 colours make 1078 bytes. No pixels
    // follow, and the zero fill leaves the compression field at 0, meaning uncompressed.
    Bytes bytes(14 + 40 + 4 * static_cast<std::size_t>(colours), 0);
    bytes[0] = 'B';
    bytes[1] = 'M';
    putLittle(bytes, 14, 40, 4);
    putLittle(bytes, 14 + 14, bitsPerPixel, 2);
    // The header's colour count is written apart from the entries really present, so a test can
    // make the two disagree. 0 stands for as many as the depth allows.
    putLittle(bytes, 14 + 32, declared, 4);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = 54 + 4 * static_cast<std::size_t>(i);
        // The cast keeps the low eight bits, so entry 100 gets blue 300 - 256 = 44.
        bytes[at] = static_cast<std::uint8_t>(3 * i);
        bytes[at + 1] = static_cast<std::uint8_t>(2 * i);
        bytes[at + 2] = static_cast<std::uint8_t>(i);
    }
    return bytes;
}

// Most cases spoil one thing in a bitmap that would otherwise load, so a refusal points to the
// check named in its trace.
TEST(PaletteReader, RefusesWhatIsNotAnIndexedBitmapAndKeepsItsColours)
{
    struct Case
    {
        const char* what;
        Bytes bytes;
    };
    Bytes notBm = bitmap(8, 256, 0);
    notBm[0] = 'P';
    Bytes smallHeader = bitmap(8, 256, 0);
    putLittle(smallHeader, 14, 39, 4);
    Bytes hugeHeader = bitmap(8, 256, 0);
    // Far beyond the 1078 bytes held, and so large that adding the 1024-byte table to it overflows
    // a signed 32-bit sum.
    putLittle(hugeHeader, 14, 0x7FFFFFF0u, 4);
    Bytes compressed = bitmap(8, 256, 0);
    putLittle(compressed, 14 + 16, 1, 4);
    Bytes cutTable = bitmap(8, 256, 0);
    // Only the last entry's reserved byte goes. The file is still refused, although that entry
    // lies past the 236 colours the reader takes.
    cutTable.resize(cutTable.size() - 1);
    const Case cases[] = {
        {"no bytes", {}},
        {"shorter than the headers", Bytes(53, 0)},
        {"not a bitmap", notBm},
        {"an info header under 40 bytes", smallHeader},
        {"an info header past the end", hugeHeader},
        {"no colour depth", bitmap(0, 256, 0)},
        {"16 bits a pixel: no colour table", bitmap(16, 256, 0)},
        {"compressed", compressed},
        {"a colour table cut short", cutTable},
        {"fewer colours than declared", bitmap(8, 10, 11)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Palette palette;
        // A second default palette is the baseline, so the test needs no knowledge of the starting
        // colours.
        const Palette untouched;
        // An empty vector's data() may or may not be null. Passing null outright makes the first
        // case the same everywhere.
        const std::uint8_t* data = c.bytes.empty() ? nullptr : c.bytes.data();
        EXPECT_EQ(palette.loadFromBitmapBytes(data, static_cast<std::uint32_t>(c.bytes.size())), 0);
        for (int i = 0; i < Palette::kEntryCount; ++i) {
            ASSERT_EQ(palette.entry(i).red, untouched.entry(i).red) << "entry " << i;
            ASSERT_EQ(palette.entry(i).blue, untouched.entry(i).blue) << "entry " << i;
        }
    }
}

TEST(PaletteReader, TakesTheFirst236ColoursOfTheTable)
{
    struct Case
    {
        const char* what;
        std::uint32_t bits;
        std::uint32_t colours;
        std::uint32_t declared;
        // Entries expected to change: the smallest of the depth's colours, a nonzero declared
        // count, and 236.
        int taken;
    };
    const Case cases[] = {
        {"a full table", 8, 256, 0, 236},
        {"a declared count", 8, 20, 20, 20},
        {"a count above the depth means the whole depth", 4, 16, 300, 16},
        {"one bit a pixel", 1, 2, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Palette palette;
        const Palette untouched;
        // For the 4-bit case 300 declared colours would need 1200 bytes, but only 16 entries, 64
        // bytes, are there. Loading succeeds only if the count is cut to the depth first.
        const Bytes bytes = bitmap(c.bits, c.colours, c.declared);
        ASSERT_EQ(
            palette.loadFromBitmapBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size())), 1);
        for (int i = 0; i < c.taken; ++i) {
            // The remainders mirror the byte casts in bitmap(): green at entry 128 is 256, stored
            // as 0.
            ASSERT_EQ(palette.entry(i).red, i % 256) << "entry " << i;
            ASSERT_EQ(palette.entry(i).green, (2 * i) % 256) << "entry " << i;
            ASSERT_EQ(palette.entry(i).blue, (3 * i) % 256) << "entry " << i;
            ASSERT_EQ(palette.entry(i).flags, Palette::kNoCollapse);
        }
        // Beyond the table, and from 236 on, the colours stay what they were.
        for (int i = c.taken; i < Palette::kEntryCount; ++i) {
            ASSERT_EQ(palette.entry(i).red, untouched.entry(i).red) << "entry " << i;
        }
    }
}

} // namespace
