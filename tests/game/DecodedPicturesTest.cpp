/*
 * Checks that pictures decoded ahead of time are indistinguishable from those a game context
 * decodes itself. Each image set is flattened to text, so one string comparison covers sizes,
 * hotspots, boxes, pixels and selection. The hand-over has to come before a driver is built on the
 * context, because a context that already has its pictures keeps them. Moving a set passes on its
 * frames and selection and empties the source.
 */
#include "game/GamePictures.h"

#include "tests/game/WorldFixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Everything a set shows the game: its frames as drawn and boxed, and which one is selected.
std::string describe(ImageSet& set)
{
    std::string text = std::to_string(set.count()) + " frames, current " +
                       std::to_string(set.currentIndex()) + "\n";
    // Saved before the frames are walked and put back afterwards, so describing a set cannot
    // change which frame the game draws next.
    const int selected = set.currentIndex();
    for (int i = 0; i < set.count(); ++i) {
        const Bitmap& b = *set.frame(i);
        // The pixels go in as raw bytes through the iterator constructor, which keeps zero bytes
        // instead of ending the text at the first one.
        text += std::to_string(b.width) + "x" + std::to_string(b.height) + " " +
                std::to_string(b.hasTransparency) + " " + std::to_string(b.hotspotX) + "," +
                std::to_string(b.hotspotY) + " box " + std::to_string(b.opaqueLeft) + "," +
                std::to_string(b.opaqueTop) + "," + std::to_string(b.opaqueRight) + "," +
                std::to_string(b.opaqueBottom) + " draw " + std::to_string(b.drawLeft) + "," +
                std::to_string(b.drawTop) + "," + std::to_string(b.drawRight) + "," +
                std::to_string(b.drawBottom) + " " +
                std::string(b.pixels, b.pixels + b.pixelCount) + "\n";
    }
    set.select(selected);
    return text;
}

std::vector<std::string> describeAll(GameContext& context)
{
    std::vector<std::string> sets;
    // Each slot holds a pointer to a member of the context, so both contexts are described in the
    // same order and index i means the same set in each.
    for (const PictureSlot& slot : pictureSlots()) {
        sets.push_back(describe(context.*slot.set));
    }
    return sets;
}

// The context is built from the four members above it and must stay declared last. Both instances
// start their clocks at 5000, so time cannot make them differ.
struct Standalone
{
    VirtualClock clock{5000};
    ScriptedKeys keys;
    SoundDevice silent;
    FrameBuffer frame;
    GameContext context{clock, keys, silent, frame};
};

// Pictures decoded before the context exists (the desktop program does it on a thread)
// leave the game exactly what its own first decoding leaves: before a world, after the world
// narrowed the road's boxes, and after a second world took them again.
TEST(DecodedPictures, GiveTheGameWhatItsOwnFirstDecodingGives)
{
    Standalone own;
    Standalone ahead;
    DecodedPictures pictures;
    pictures.decode();
    ASSERT_TRUE(pictures.decoded());
    pictures.moveInto(ahead.context);
    EXPECT_TRUE(ahead.context.imagesLoaded);
    EXPECT_FALSE(pictures.decoded()) << "the sets moved out";

    // The drivers end with each pass but the contexts live on, so the second world starts from
    // sets the first has already altered.
    for (int world = 1; world <= 2; ++world) {
        SCOPED_TRACE(world);
        GameDriver first(own.context);
        GameDriver second(ahead.context);
        const std::vector<std::string> want = describeAll(own.context);
        const std::vector<std::string> got = describeAll(ahead.context);
        // Must stop the test on a mismatch, since the loop below indexes `got` by the size of
        // `want`.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i], want[i]) << "set " << i;
        }
        EXPECT_GT(own.context.RoadImages.count(), 0);
    }
}

TEST(DecodedPictures, LeaveAContextThatHasItsOwn)
{
    Standalone own;
    GameDriver driver(own.context);
    own.context.ScreenImages.select(0);

    DecodedPictures pictures;
    pictures.decode();
    pictures.moveInto(own.context);
    EXPECT_EQ(own.context.ScreenImages.currentIndex(), 0) << "the context's own sets stay";
    EXPECT_TRUE(pictures.decoded());

    // With nothing decoded the flag must stay false, or empty sets would count as loaded.
    DecodedPictures never;
    Standalone fresh;
    never.moveInto(fresh.context);
    EXPECT_FALSE(fresh.context.imagesLoaded) << "nothing decoded, nothing taken";
}

TEST(ImageSet, MovesItsFramesAndSelectionAndLeavesTheOtherEmpty)
{
    ImageSet from;
    ASSERT_TRUE(from.loadResource(pictureSlots()[0].resource));
    from.select(1);
    // Comparing addresses, not contents, shows that the frame itself changes hands and is not
    // copied.
    Bitmap* selected = from.current();
    ImageSet to(std::move(from));
    EXPECT_EQ(to.current(), selected);
    EXPECT_EQ(to.currentIndex(), 1);
    EXPECT_EQ(from.count(), 0); // NOLINT(bugprone-use-after-move): what a move leaves
    EXPECT_EQ(from.current(), nullptr);
    // Move assignment is separate code from the move constructor above, so the same frame is
    // passed on once more.
    ImageSet again;
    again = std::move(to);
    EXPECT_EQ(again.current(), selected);
    EXPECT_EQ(to.count(), 0); // NOLINT(bugprone-use-after-move)
}

} // namespace
