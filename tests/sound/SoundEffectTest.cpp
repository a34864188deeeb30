/*
 * Checks a sound effect by what it asks of its output: effects run on a recording device, and the
 * tests compare its list of calls, in order, with the expected one. A table of steps covers play
 * and stop for one-shot and looping sounds. The remaining tests cover loading: three voices on a
 * ready device, a silent effect when the resource is missing or its voices cannot be made, and a
 * single fallback output when the device did not open. A device has to be opened, with its
 * switches such as opens set beforehand, before an effect is loaded on it.
 */
#include "sound/SoundEffect.h"

#include "sound/RecordingSoundDevice.h"
#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace wavebytes;
using Calls = std::vector<std::string>;

// Hands over the vector's own pointer and length. For a temporary such as shortWave() these stay
// valid until the end of the full loadWave statement, not beyond it.
ResourceBytes bytesOf(const Bytes& bytes)
{
    return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// An effect loaded from a small good wave on a ready recording device; its primary is
// voice 0 and its duplicates voices 1 and 2.
struct LoadedEffect
{
    explicit LoadedEffect(bool isLooping = false)
    {
        device.openDevice();
        effect.looping = isLooping;
        effect.loadWave(369, bytesOf(wave));
        // Each test's expected list starts after the load, so anything logged up to here is
        // dropped.
        device.calls.clear();
    }

    Bytes wave = shortWave();
    // Declared before the effect that is built on it, so the device is destroyed after the effect.
    RecordingSoundDevice device;
    SoundEffect effect{device};
};

enum class Step
{
    Play,
    Stop,
    FinishFirst, // the first duplicate's sound came to its end
    LoseSecond   // the second duplicate's output was taken away
};

struct RuleCase
{
    const char* name;
    bool looping;
    std::vector<Step> steps;
    Calls calls;
    std::vector<bool> playing; // primary, first duplicate, second duplicate
    // Counts duplicates from 0, so 0 means voice 1 and 1 means voice 2.
    int nextDuplicate;
};

TEST(SoundEffect, PlaysAndStopsByTheRules)
{
    using enum Step;
    // The index flips at each start: two plays go 0, 1, 0. A third one-shot play still calls voice
    // 1 and flips the index to 1, even though that voice is sounding. Looping starts use the
    // primary but flip the index too, so play, stop, play ends at 0, while a play blocked by
    // sounding music leaves it alone. Stop does not reset it.
    const std::vector<RuleCase> cases = {
        {"two quick plays sound on both duplicates",
         false,
         {Play, Play},
         {"play 1", "play 2"},
         {false, true, true},
         0},
        {"a third play while both sound starts nothing new",
         false,
         {Play, Play, Play},
         {"play 1", "play 2", "play 1"},
         {false, true, true},
         1},
        {"a duplicate that came to its end sounds again",
         false,
         {Play, Play, FinishFirst, Play},
         {"play 1", "play 2", "play 1"},
         {false, true, true},
         1},
        {"stop silences all three voices",
         false,
         {Play, Play, Stop},
         {"play 1", "play 2", "stop 0", "stop 1", "stop 2"},
         {false, false, false},
         0},
        {"the music plays looping on the primary",
         true,
         {Play},
         {"play 0 loop"},
         {true, false, false},
         1},
        {"playing music blocks a new start and keeps the next duplicate",
         true,
         {Play, Play, Play},
         {"play 0 loop"},
         {true, false, false},
         1},
        {"stopped music starts again",
         true,
         {Play, Stop, Play},
         {"play 0 loop", "stop 0", "stop 1", "stop 2", "play 0 loop"},
         {true, false, false},
         0},
        {"a lost voice is restored before the start",
         false,
         {Play, FinishFirst, LoseSecond, Play},
         {"play 1", "restore 0", "restore 1", "restore 2", "play 2"},
         {false, false, true},
         0},
        {"stop of a silent effect still stops every voice",
         false,
         {Stop},
         {"stop 0", "stop 1", "stop 2"},
         {false, false, false},
         0},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        LoadedEffect loaded(c.looping);
        RecordingSoundDevice& device = loaded.device;
        for (Step step : c.steps) {
            switch (step) {
            case Play:
                loaded.effect.play();
                break;
            case Stop:
                loaded.effect.stop();
                break;
            case FinishFirst:
                // Changes the voice directly on the device, so the effect can learn of it only at
                // its next call.
                device.voice(1).finish();
                break;
            case LoseSecond:
                // Nothing is restored at this step. The next play restores all three voices, not
                // just the lost one, and then starts the duplicate whose turn it is.
                device.voice(2).lost = true;
                break;
            }
        }
        EXPECT_EQ(device.calls, c.calls);
        // Fatal on a mismatch, because the loop below reads voices 0 to 2.
        ASSERT_EQ(device.voiceCount(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(device.voice(i).playing, c.playing[static_cast<std::size_t>(i)]);
        }
        EXPECT_EQ(loaded.effect.nextDuplicate(), c.nextDuplicate);
    }
}

TEST(SoundEffect, MakesThreeVoicesOfTheSameSound)
{
    LoadedEffect loaded;
    EXPECT_TRUE(loaded.effect.isLoaded());
    EXPECT_EQ(loaded.effect.resourceId(), 369);
    ASSERT_EQ(loaded.device.voiceCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded.device.voice(i).sampleRate, 6000u);
        EXPECT_EQ(loaded.device.voice(i).size, 600u);
    }
}

TEST(SoundEffect, MissingResourceLeavesTheEffectUnloadedAndSilent)
{
    LoadedEffect loaded;
    // The earlier load's voices go; the id of a missing resource is not taken.
    loaded.effect.loadWave(367);
    EXPECT_FALSE(loaded.effect.isLoaded());
    // The id stays that of the earlier load although the effect is now unloaded, so the id alone
    // does not tell whether there is a sound.
    EXPECT_EQ(loaded.effect.resourceId(), 369);
    EXPECT_TRUE(loaded.device.voice(0).released);
    loaded.effect.play();
    loaded.effect.stop();
    EXPECT_EQ(loaded.device.calls, Calls{});

    // The same on a device that did not open: a missing resource leaves the effect unloaded, so
    // play and stop do not reach the fallback output either.
    RecordingSoundDevice silent;
    silent.opens = false;
    silent.openDevice();
    SoundEffect never(silent);
    never.loadWave(367, std::nullopt);
    never.play();
    never.stop();
    EXPECT_FALSE(never.isLoaded());
    EXPECT_EQ(silent.calls, Calls{});
}

struct FailureCase
{
    const char* name;
    Bytes wave;
    // The duplicate the device refuses, counted from 0, or -1 when the wave itself is the cause.
    int failDuplicate;
};

TEST(SoundEffect, ReportsAnEffectThatCannotMakeItsVoices)
{
    const std::vector<FailureCase> cases = {
        {"not a RIFF file", Bytes{'M', 'Z', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, -1},
        {"fmt of 12 bytes", riff({fmtChunk(6000, 12), dataChunk({1, 2, 3, 4})}), -1},
        {"no data chunk", riff({fmtChunk(6000)}), -1},
        {"no samples", riff({fmtChunk(6000), dataChunk({})}), -1},
        {"samples past the end", riff({fmtChunk(6000), chunk("data", {1, 2}, 1000)}), -1},
        {"first duplicate refused", shortWave(), 0},
        {"second duplicate refused", shortWave(), 1},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSoundDevice device;
        device.openDevice();
        device.failDuplicate = c.failDuplicate;
        SoundEffect effect(device);
        effect.loadWave(364, bytesOf(c.wave));
        // One report for each failed load, whether the wave or a duplicate was the cause.
        EXPECT_EQ(device.duplicateFailures, 1);
        // When the program goes on after the report, the effect is silent.
        EXPECT_FALSE(effect.isLoaded());
        effect.play();
        effect.stop();
        EXPECT_EQ(device.calls, Calls{"duplicate failure"});
        // Voices made before the failure must be given back. Their number depends on how far the
        // load came, so the bound is not fixed at three.
        for (int i = 0; i < device.voiceCount(); ++i) {
            EXPECT_TRUE(device.voice(i).released);
        }
    }
}

TEST(SoundEffect, WithoutDevicePlaysThroughTheOneSoundOutput)
{
    RecordingSoundDevice device;
    device.opens = false;
    device.openDevice();
    ASSERT_FALSE(device.isReady());
    SoundEffect crash(device);
    SoundEffect music(device);
    music.looping = true;
    // Without a device the resource is not even parsed: a damaged one loads as well.
    const Bytes damaged = riff({fmtChunk(6000, 12)});
    crash.loadWave(363, bytesOf(damaged));
    music.loadWave(370, bytesOf(shortWave()));
    EXPECT_TRUE(crash.isLoaded());
    EXPECT_TRUE(music.isLoaded());
    EXPECT_EQ(device.voiceCount(), 0);

    music.play();
    crash.play();
    music.stop();
    // The plays carry the resource id and the stop does not. The extra parentheses keep the macro
    // from splitting the list at its commas.
    EXPECT_EQ(device.calls,
              (Calls{"fallback play 370 loop", "fallback play 363", "fallback stop"}));
    EXPECT_EQ(device.duplicateFailures, 0);
}

TEST(SoundEffect, ReloadAfterReopenDropsTheOldVoicesAndFollowsTheDevice)
{
    LoadedEffect loaded;
    loaded.effect.play();
    // The next game re-opens the device, which now fails, and loads the effect again.
    loaded.device.opens = false;
    // Voices of the first opening are still held here; the load that follows releases them.
    loaded.device.openDevice();
    loaded.effect.loadWave(369, bytesOf(loaded.wave));
    EXPECT_TRUE(loaded.effect.isLoaded());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(loaded.device.voice(i).released);
    }
    loaded.effect.play();
    // The first play went to a voice, the second to the fallback output, so the effect follows the
    // device's state at the reload.
    EXPECT_EQ(loaded.device.calls, (Calls{"play 1", "fallback play 369"}));
    EXPECT_EQ(loaded.device.opensSeen, 2);
}

TEST(SoundDevice, ThePlainDeviceNeverOpens)
{
    SoundDevice device;
    EXPECT_FALSE(device.isOpened());
    device.openDevice();
    // Opened only says that opening was tried; whether voices can be made is what isReady tells.
    EXPECT_TRUE(device.isOpened());
    EXPECT_FALSE(device.isReady());
    SoundEffect effect(device);
    effect.loadWave(370, bytesOf(shortWave()));
    EXPECT_TRUE(effect.isLoaded());
    // Nothing is recorded on this device, so the two calls only have to return.
    effect.play();
    effect.stop();
}

} // namespace
