/*
 * Drives a ResourceStream over bytes lent by the caller, a file on disk and an embedded resource.
 * The byte tests open a small literal array and follow cursor and atEnd after the reads, so the
 * limits show as exact positions. The file tests write their input through TempFile, which removes
 * it again. A stream opened from bytes or from an embedded resource points straight at that
 * memory, so the memory has to stay alive while the stream is read.
 */
#include "gfx/ResourceStream.h"

#include "gfx/EmbeddedResources.h"
#include "tests/gfx/ImageBytes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Owns one file in the temporary directory: the constructor writes it and the destructor removes
// it, so the object has to outlive the open call on its path.
class TempFile
{
public:
    explicit TempFile(const Bytes& bytes)
        : path(std::filesystem::temp_directory_path() /
               ("gfx_stream_test_" + testName() + "_" + std::to_string(counter++) + ".rir"))
    {
        // The stream is closed when the constructor ends, so the bytes have left its buffer before
        // a test opens the file.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }
    ~TempFile() { std::filesystem::remove(path); }

    std::filesystem::path path;

private:
    // Tests run in processes of their own and at the same time: the name keeps them apart.
    static std::string testName()
    {
        // current_test_info() is null when no test is running, so a TempFile can only be made
        // during a test.
        return ::testing::UnitTest::GetInstance()->current_test_info()->name();
    }
    // Tells apart several files made within one test, where the test name alone would repeat.
    static inline int counter = 0;
};

TEST(ResourceStream, ReadsBigEndianAndStopsBeforeTheLastByte)
{
    const Bytes bytes = {0x12, 0x34, 0xAB, 0xCD, 0x7F};
    ResourceStream stream;
    stream.openBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    EXPECT_FALSE(stream.atEnd);
    EXPECT_EQ(stream.readU16(), 0x1234);
    EXPECT_EQ(stream.readByte(), 0xAB);
    EXPECT_EQ(stream.readByte(), 0xCD);
    EXPECT_FALSE(stream.atEnd);
    // The last byte is never returned by readByte.
    EXPECT_EQ(stream.readByte(), 0);
    EXPECT_TRUE(stream.atEnd);
    EXPECT_EQ(stream.cursor, 4u);
}

TEST(ResourceStream, ReadsPastTheEndAnswerNothingAndStay)
{
    // The text and its zero take positions 0 to 7. One more byte follows, so a full match does not
    // yet reach the end.
    const Bytes bytes = {'r', 'i', 'r', '/', 'r', 'l', 'e', 0, 0x05};
    ResourceStream stream;
    stream.openBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    // A failed match leaves the cursor alone, so the same bytes can be tried against another text.
    EXPECT_FALSE(stream.matchText("rir/rlf"));
    EXPECT_EQ(stream.cursor, 0u);
    EXPECT_TRUE(stream.matchText("rir/rle"));
    EXPECT_EQ(stream.cursor, 8u);
    EXPECT_FALSE(stream.atEnd);

    EXPECT_EQ(stream.readU16(), 0); // one byte left
    EXPECT_TRUE(stream.atEnd);
    EXPECT_EQ(stream.cursor, 8u);
    // The byte left is 5 and not a zero, and atEnd is set, so even a text of no characters does
    // not match.
    EXPECT_FALSE(stream.matchText(""));
    EXPECT_EQ(stream.bytesLeft(), 1u);

    ResourceStream cut;
    // The zero still lies behind these seven bytes in the array, so a match that looked past the
    // given size would wrongly succeed.
    cut.openBytes(bytes.data(), 7); // the magic without its zero
    EXPECT_FALSE(cut.matchText("rir/rle"));
    EXPECT_EQ(cut.cursor, 0u);

    ResourceStream empty;
    empty.openBytes(bytes.data(), 0);
    EXPECT_TRUE(empty.atEnd);
    EXPECT_EQ(empty.readByte(), 0);
    EXPECT_EQ(empty.readU16(), 0);
    EXPECT_EQ(empty.cursor, 0u);
}

TEST(ResourceStream, SkipMovesAsReadByteWould)
{
    const Bytes bytes = {1, 2, 3, 4, 5, 6};
    struct Case
    {
        std::uint32_t start;
        std::uint32_t count;
    };
    // Index 5 is the last byte. From 0, five steps reach cursor 5 with atEnd still false; the
    // sixth stays there and sets it. The other cases meet the same limit from later starts and
    // with counts far beyond it.
    const Case cases[] = {{0, 0}, {0, 3}, {0, 5}, {0, 6}, {2, 3}, {2, 4}, {4, 1}, {5, 2}, {0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "start " << c.start << " count " << c.count);
        ResourceStream bytewise;
        ResourceStream skipped;
        bytewise.openBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        skipped.openBytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
        bytewise.cursor = skipped.cursor = c.start;
        for (std::uint32_t i = 0; i < c.count; ++i) {
            bytewise.readByte();
        }
        skipped.skip(c.count);
        EXPECT_EQ(skipped.cursor, bytewise.cursor);
        EXPECT_EQ(skipped.atEnd, bytewise.atEnd);
    }
}

TEST(ResourceStream, ReadsAFileIntoABlockOfItsOwn)
{
    const Bytes bytes = {0, 1, 0xFE, 0xFF};
    const TempFile file(bytes);
    ResourceStream stream;
    ASSERT_TRUE(stream.open(file.path.string()));
    EXPECT_FALSE(stream.borrowed);
    ASSERT_EQ(stream.size, 4u);
    EXPECT_EQ(Bytes(stream.data, stream.data + stream.size), bytes);
    EXPECT_EQ(stream.readU16(), 1);
    EXPECT_EQ(stream.readU16(), 0xFEFF);
}

TEST(ResourceStream, RefusesMissingEmptyAndUnreadableFilesAndKeepsItsBlock)
{
    const TempFile empty(Bytes{});
    const Bytes kept = {9, 8, 7};
    const std::string names[] = {
        empty.path.string(),
        (std::filesystem::temp_directory_path() / "gfx_stream_test_missing.rir").string(),
        std::filesystem::temp_directory_path().string(),
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        ResourceStream stream;
        // The stream gets a block and a moved cursor first, so a failed open that reset either of
        // them would show.
        stream.openBytes(kept.data(), 3);
        stream.cursor = 1;
        EXPECT_FALSE(stream.open(name));
        EXPECT_EQ(stream.data, kept.data());
        EXPECT_EQ(stream.cursor, 1u);
    }
}

TEST(ResourceStream, ReadsEmbeddedResourcesInPlace)
{
    // Uses the first of these ids that is embedded and stops there; the test is skipped when none
    // is found.
    for (const int id : {246, 256, 257, 258, 259, 260, 261}) {
        const auto resource = findResource(ResourceType::RawData, id);
        if (!resource) {
            continue;
        }
        SCOPED_TRACE(id);
        ResourceStream stream;
        ASSERT_TRUE(stream.open(id));
        EXPECT_TRUE(stream.borrowed);
        // Comparing addresses and not contents shows that the bytes were not copied.
        EXPECT_EQ(stream.data, resource->data);
        EXPECT_EQ(stream.size, resource->size);
        return;
    }
    GTEST_SKIP() << "no image resource is embedded yet";
}

} // namespace
