#include "sound/WaveData.h"

#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace wavebytes;

// The bytes in a block of exactly their size, so that the sanitizer build catches any read
// past the end.
struct ExactBlock
{
    explicit ExactBlock(const Bytes& bytes)
        : size(static_cast<std::uint32_t>(bytes.size()))
        , storage(std::make_unique<std::uint8_t[]>(bytes.empty() ? 1 : bytes.size()))
    {
        std::copy(bytes.begin(), bytes.end(), storage.get());
    }
    ResourceBytes resource() const { return {storage.get(), size}; }

    std::uint32_t size;
    std::unique_ptr<std::uint8_t[]> storage;
};

struct Case
{
    const char* name;
    Bytes bytes;
    bool parses;
    // Where the samples start in the file, how many there are, and the rate read.
    std::uint32_t dataOffset = 0;
    std::uint32_t dataSize = 0;
    std::uint32_t rate = 0;
};

TEST(ParseWave, FindsFormatAndSamplesOrFailsCleanly)
{
    const Bytes five = {1, 2, 3, 4, 5};
    const Bytes four = {9, 8, 7, 6};
    const std::vector<Case> cases = {
        {"usual order", riff({fmtChunk(6000), dataChunk(five)}), true, 44, 5, 6000},
        {"data before fmt", riff({dataChunk(five), fmtChunk(11025)}), true, 20, 5, 11025},
        {"odd chunk is followed by its pad byte",
         riff({chunk("LIST", {1, 2, 3}), fmtChunk(6000), dataChunk(five)}), true, 56, 5, 6000},
        {"basic 14-byte format record", riff({fmtChunk(6000, 14), dataChunk(four)}), true, 42, 4,
         6000},
        {"fmt of 12 bytes", riff({fmtChunk(6000, 12), dataChunk(five)}), false},
        {"fmt of 12 bytes after the data", riff({dataChunk(five), fmtChunk(6000, 12)}), false},
        {"no data chunk", riff({fmtChunk(6000)}), false},
        {"no fmt chunk", riff({dataChunk(five)}), false},
        {"data length points past the end", riff({fmtChunk(6000), chunk("data", five, 4000)}),
         false},
        {"fmt length points past the end", riff({chunk("fmt ", fmtRecord(6000), 4000)}), false},
        {"skipped chunk length points past the end",
         riff({fmtChunk(6000), chunk("junk", four, 0xFFFFFFF0), dataChunk(five)}), false},
        {"data chunk past the RIFF length is never read",
         riff({fmtChunk(6000), dataChunk(five)}, 4 + 24), false},
        {"RIFF length past the end of the bytes",
         riff({fmtChunk(6000), dataChunk(four)}, 0xFFFFFFFF), true, 44, 4, 6000},
        {"bytes end inside a chunk header", riff({fmtChunk(6000), Bytes{'d', 'a', 't'}}), false},
        {"not RIFF", riff({fmtChunk(6000), dataChunk(five)}, -1, "WAVE", "RIFX"), false},
        {"not WAVE", riff({fmtChunk(6000), dataChunk(five)}, -1, "AVI "), false},
        {"shorter than the RIFF header", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A'}, false},
        {"empty", Bytes{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExactBlock block(c.bytes);
        WaveFormatRecord format;
        const std::uint8_t* data = nullptr;
        std::uint32_t size = 0;
        ASSERT_EQ(parseWave(block.resource(), &format, &data, &size), c.parses);
        if (!c.parses) {
            continue;
        }
        EXPECT_EQ(data, block.storage.get() + c.dataOffset);
        EXPECT_EQ(size, c.dataSize);
        EXPECT_EQ(format.samplesPerSecond(), c.rate);
        EXPECT_EQ(format.formatTag(), WaveFormatRecord::kPcm);
        EXPECT_EQ(format.channels(), 1);
        EXPECT_EQ(format.bitsPerSample(), format.size >= 16 ? 8 : 0);
        // The format record is read in place, inside the resource.
        EXPECT_GE(format.bytes, block.storage.get());
        EXPECT_LT(format.bytes, block.storage.get() + block.size);
    }
}

TEST(ParseWave, LooksOnlyForTheOutputsAskedFor)
{
    const Bytes shortFormatOnly = riff({fmtChunk(6000, 12), dataChunk({1, 2, 3})});
    const Bytes formatOnly = riff({fmtChunk(6000)});
    const ExactBlock shortFormat(shortFormatOnly);
    const ExactBlock noData(formatOnly);

    // A format record nobody asks for is skipped, however short it is.
    std::uint32_t size = 99;
    EXPECT_TRUE(parseWave(shortFormat.resource(), nullptr, nullptr, &size));
    EXPECT_EQ(size, 3u);
    // Only the format asked for: the missing samples do not matter.
    WaveFormatRecord format;
    EXPECT_TRUE(parseWave(noData.resource(), &format, nullptr, nullptr));
    EXPECT_EQ(format.samplesPerSecond(), 6000u);
    // The outputs asked for are cleared before the walk, also when it fails.
    const std::uint8_t* data = noData.storage.get();
    size = 99;
    EXPECT_FALSE(parseWave(noData.resource(), nullptr, &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
}

TEST(FindWaveResource, FailsForAnIdTheProgramDoesNotCarry)
{
    WaveFormatRecord format;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 7;
    EXPECT_FALSE(findWaveResource(367, &format, &data, &size));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_EQ(format.bytes, nullptr);
}

} // namespace
