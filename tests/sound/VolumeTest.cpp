#include "sound/Volume.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Volume, StepsMuteAndGain)
{
    // Each case runs its keys from full volume: d down, u up, m mute.
    const struct
    {
        const char* keys;
        int level;
        bool muted;
        float gain;
    } cases[] = {
        {"", 10, false, 1.0f},
        {"d", 9, false, 0.81f},
        {"ddddd", 5, false, 0.25f},
        {"u", 10, false, 1.0f},           // no louder than the game's own level
        {"dddddddddddd", 0, false, 0.0f}, // no lower than silence
        {"m", 10, true, 0.0f},
        {"mm", 10, false, 1.0f},
        {"ddm", 8, true, 0.0f},
        {"ddmu", 9, false, 0.81f}, // a change of volume ends the mute
        {"mdd", 8, false, 0.64f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        Volume volume;
        for (const char key : std::string(c.keys)) {
            key == 'd' ? volume.down() : key == 'u' ? volume.up() : volume.toggleMute();
        }
        EXPECT_EQ(volume.level(), c.level);
        EXPECT_EQ(volume.isMuted(), c.muted);
        EXPECT_FLOAT_EQ(volume.gain(), c.gain);
    }
}

TEST(Volume, DamagedLevelsAreBroughtIntoRange)
{
    Volume volume;
    volume.setLevel(-3);
    EXPECT_EQ(volume.level(), 0);
    volume.setLevel(4000);
    EXPECT_EQ(volume.level(), Volume::kSteps);
}

} // namespace
