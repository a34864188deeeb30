#include "app/HeadStart.h"

#include <gtest/gtest.h>

namespace {

// The pictures come out decoded once; a second call gives nothing, and waiting for the
// threads twice is harmless.
TEST(HeadStart, HandsOverThePicturesOnceAndFinishes)
{
    HeadStart start;
    start.applicationStarted();
    start.applicationStarted();
    DecodedPictures pictures = start.takePictures();
    EXPECT_TRUE(pictures.decoded());
    EXPECT_FALSE(start.takePictures().decoded());
    start.finish();
    start.finish();
}

} // namespace
