/*
 * Plays effects through the OpenAL device and then asks OpenAL itself what its sources are doing,
 * instead of relying on the effect's own account. An effect loads its wave into one buffer shared
 * by three sources: looping music plays on the primary, other effects take turns on the two
 * duplicates. The null output still mixes in real time, so tests wait for a sample offset or a
 * state before they act. The choice of output has to be in the environment before a device is
 * first opened. The damaged resource ends the process and is therefore tried in a child process.
 */
#include "sound/OpenAlSoundDevice.h"

#include "sound/SoundEffect.h"
#include "tests/sound/WaveBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

using namespace wavebytes;
using namespace std::chrono_literals;

ResourceBytes bytesOf(const Bytes& bytes)
{
    return {bytes.data(), static_cast<std::uint32_t>(bytes.size())};
}

// OpenAL leaves the value untouched when the source name is invalid, so such a query gives 0 here
// and not a random number.
ALint sourceInt(ALuint source, ALenum what)
{
    ALint value = 0;
    alGetSourcei(source, what, &value);
    return value;
}

// Waits for OpenAL's mixer, which plays in real time, until the condition holds; false
// when it never does within two seconds.
bool waitFor(const std::function<bool()>& condition)
{
    // The condition is tested before the deadline on each round, so one that became true during
    // the last sleep still counts.
    const auto deadline = std::chrono::steady_clock::now() + 2s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Every test plays on OpenAL Soft's null output, which mixes in real time into nothing.
class OpenAlSound : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite, since OpenAL Soft reads this variable once per
    // process. The 1 replaces any value already set.
    static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

    void SetUp() override
    {
        device.openDevice();
        // A fatal failure in SetUp keeps the test body from running on a device that did not open.
        ASSERT_TRUE(device.isReady());
    }

    // Loads an effect of this many seconds at 6000 samples per second; its sources are the
    // last three the device made: primary, first duplicate, second duplicate.
    std::vector<ALuint> load(SoundEffect& effect, double seconds)
    {
        // At 6000 samples per second, 3.0 seconds are 18000 samples and 0.05 seconds are 300. The
        // offsets in the tests below count in these samples.
        waves.push_back(shortWave(6000, static_cast<std::size_t>(seconds * 6000)));
        effect.loadWave(363, bytesOf(waves.back()));
        const std::vector<ALuint> all = device.sources();
        // Needed before the subtraction below: with fewer than three sources, end() - 3 would
        // point before the start of the list.
        if (!effect.isLoaded() || all.size() < 3) {
            ADD_FAILURE() << "the effect did not load";
            return {0, 0, 0};
        }
        return {all.end() - 3, all.end()};
    }

    // Holds the wave bytes for the whole test. Being declared before the device, it is also
    // destroyed after it.
    std::vector<Bytes> waves;
    OpenAlSoundDevice device;
};

TEST_F(OpenAlSound, QuickPlaysOfAShortEffectSoundOnBothDuplicates)
{
    SoundEffect crash(device);
    const std::vector<ALuint> sources = load(crash, 3.0);
    crash.play();
    crash.play();
    // The primary source has not been started at all: the two plays went to the first and then the
    // second duplicate.
    EXPECT_EQ(sourceInt(sources[0], AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(sourceInt(sources[1], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(sources[2], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(sources[1], AL_LOOPING), AL_FALSE);
    // The three sources share one buffer.
    EXPECT_EQ(sourceInt(sources[1], AL_BUFFER), sourceInt(sources[0], AL_BUFFER));
    EXPECT_EQ(sourceInt(sources[2], AL_BUFFER), sourceInt(sources[0], AL_BUFFER));

    // A third play within the sound's length is not heard anew: the first duplicate goes on.
    ASSERT_TRUE(waitFor([&] { return sourceInt(sources[1], AL_SAMPLE_OFFSET) >= 600; }));
    // The wait above let the first duplicate reach sample 600, a tenth of a second in. A restart
    // would set it back to about 0, while the mixer can only have moved it forward from here.
    const ALint before = sourceInt(sources[1], AL_SAMPLE_OFFSET);
    crash.play();
    EXPECT_GE(sourceInt(sources[1], AL_SAMPLE_OFFSET), before);
    EXPECT_EQ(sourceInt(sources[1], AL_SOURCE_STATE), AL_PLAYING);

    crash.stop();
    for (ALuint source : sources) {
        EXPECT_NE(sourceInt(source, AL_SOURCE_STATE), AL_PLAYING);
    }
}

TEST_F(OpenAlSound, ShortEffectThatPlayedToItsEndStartsFromTheBeginning)
{
    SoundEffect splash(device);
    const std::vector<ALuint> sources = load(splash, 0.05);
    splash.play();
    // The effect does not loop, so the first duplicate stops by itself after its 300 samples,
    // about 50 ms.
    ASSERT_TRUE(waitFor([&] { return sourceInt(sources[1], AL_SOURCE_STATE) == AL_STOPPED; }));
    splash.play(); // second duplicate
    splash.play(); // first duplicate again, from its start
    EXPECT_EQ(sourceInt(sources[1], AL_SOURCE_STATE), AL_PLAYING);
    // 150 is half of the 300 samples, or 25 ms of play. A source started anew is still well below
    // that when it is read.
    EXPECT_LT(sourceInt(sources[1], AL_SAMPLE_OFFSET), 150);
}

TEST_F(OpenAlSound, PlayOfThePlayingMusicChangesNothing)
{
    SoundEffect music(device);
    // The looping flag sends play() to the primary source, which the test then finds set to loop
    // in OpenAL too.
    music.looping = true;
    const std::vector<ALuint> sources = load(music, 2.0);
    music.play();
    EXPECT_EQ(sourceInt(sources[0], AL_SOURCE_STATE), AL_PLAYING);
    EXPECT_EQ(sourceInt(sources[0], AL_LOOPING), AL_TRUE);
    ASSERT_TRUE(waitFor([&] { return sourceInt(sources[0], AL_SAMPLE_OFFSET) >= 600; }));
    const ALint before = sourceInt(sources[0], AL_SAMPLE_OFFSET);
    // Kept to show that playing the music again does not use up a turn of the two duplicates.
    const int next = music.nextDuplicate();
    music.play();
    EXPECT_GE(sourceInt(sources[0], AL_SAMPLE_OFFSET), before);
    EXPECT_EQ(music.nextDuplicate(), next);
    EXPECT_EQ(sourceInt(sources[1], AL_SOURCE_STATE), AL_INITIAL);
    EXPECT_EQ(sourceInt(sources[2], AL_SOURCE_STATE), AL_INITIAL);
}

TEST_F(OpenAlSound, StoppedMusicResumesWhereItStopped)
{
    SoundEffect music(device);
    music.looping = true;
    const std::vector<ALuint> sources = load(music, 2.0);
    music.play();
    ASSERT_TRUE(waitFor([&] { return sourceInt(sources[0], AL_SAMPLE_OFFSET) >= 1200; }));
    music.stop();
    // OpenAL reports offset 0 for a stopped source, so an offset of 1200 or more means the music
    // is held in place, not rewound.
    const ALint stoppedAt = sourceInt(sources[0], AL_SAMPLE_OFFSET);
    EXPECT_GE(stoppedAt, 1200);
    // A source still running would move on by about 300 samples in these 50 ms.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(sourceInt(sources[0], AL_SAMPLE_OFFSET), stoppedAt);
    music.play();
    EXPECT_EQ(sourceInt(sources[0], AL_SOURCE_STATE), AL_PLAYING);
    // The music is 12000 samples long and was held soon after 1200, so the offset cannot have
    // wrapped round to the start by now.
    EXPECT_GE(sourceInt(sources[0], AL_SAMPLE_OFFSET), stoppedAt);
}

TEST_F(OpenAlSound, ReopenSilencesOldVoicesAndReloadsCleanly)
{
    SoundEffect music(device);
    music.looping = true;
    load(music, 1.0);
    music.play();
    // A new game re-opens the device; until the reload the old effect stays silent.
    device.openDevice();
    ASSERT_TRUE(device.isReady());
    // Opening the device again drops the sources of the earlier one, so the effect no longer has a
    // voice to play on.
    EXPECT_TRUE(device.sources().empty());
    // Both calls must be harmless on an effect whose voices are gone.
    music.play();
    music.stop();
    const std::vector<ALuint> sources = load(music, 1.0);
    // Exactly three: the reload made its own sources and none of the old ones came back.
    EXPECT_EQ(device.sources().size(), 3u);
    music.play();
    EXPECT_EQ(sourceInt(sources[0], AL_SOURCE_STATE), AL_PLAYING);
}

TEST_F(OpenAlSound, LoadsTheTenEffectsAsMono8BitAtTheirRates)
{
    const std::vector<std::pair<int, ALint>> effects = {
        {363, 6000}, {364, 6000}, {365, 6000},  {366, 6000}, {368, 6000},
        {369, 6000}, {370, 6000}, {371, 11025}, {372, 6000}, {373, 6000},
    };
    for (const auto& [id, rate] : effects) {
        SCOPED_TRACE(id);
        SoundEffect effect(device);
        // Without bytes of its own to pass, the test has the effect find its wave by the id alone.
        effect.loadWave(id);
        ASSERT_TRUE(effect.isLoaded());
        // The first source belongs to this effect only because the one before gave its sources
        // back when it was destroyed at the end of its round. Otherwise effect 371 would be
        // checked against the 6000 of effect 363 instead of its own 11025.
        const ALuint buffer = static_cast<ALuint>(sourceInt(device.sources().front(), AL_BUFFER));
        ALint value = 0;
        alGetBufferi(buffer, AL_FREQUENCY, &value);
        EXPECT_EQ(value, rate);
        alGetBufferi(buffer, AL_BITS, &value);
        EXPECT_EQ(value, 8);
        alGetBufferi(buffer, AL_CHANNELS, &value);
        EXPECT_EQ(value, 1);
    }
}

TEST_F(OpenAlSound, RefusesFormatsItCannotPlay)
{
    Bytes adpcm = fmtRecord(6000);
    // Byte 0 is the low byte of the format tag, where 1 is plain PCM and 2 is Microsoft's ADPCM.
    adpcm[0] = 2;
    Bytes twelveBits = fmtRecord(6000);
    // Byte 14 is the low byte of the bits per sample. A record of just 14 bytes, as in the last
    // case, ends right before it.
    twelveBits[14] = 12;
    const std::vector<std::pair<const char*, Bytes>> records = {
        {"compressed", adpcm},
        {"12 bits per sample", twelveBits},
        {"no bits given", fmtRecord(6000, 14)}};
    for (const auto& [name, record] : records) {
        SCOPED_TRACE(name);
        // 128 is the silent level of unsigned 8-bit samples, so only the format record can be the
        // reason for a refusal.
        const Bytes samples(100, 128);
        EXPECT_EQ(device.createVoice({record.data(), static_cast<std::uint32_t>(record.size())},
                                     samples.data(), 100),
                  nullptr);
    }
    // A refused format must not leave a half-made source behind in the device.
    EXPECT_TRUE(device.sources().empty());
}

// The damaged resource ends the program after the message, with exit code 0. The check runs
// in a fresh process, which the box's own event loop closes once it has shown the message.
void loadDamagedEffectWithMessage()
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    // QApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // locals must outlive it. They do, because the function ends the process and does not return.
    int argc = 1;
    char name[] = "shell_tests";
    char* argv[] = {name, nullptr};
    if (QApplication::instance() == nullptr) {
        new QApplication(argc, argv);
    }
    // The message box blocks loadWave in an event loop of its own. This timer is served by that
    // loop, which makes it the way to reach the box from here.
    auto* closer = new QTimer;
    QObject::connect(closer, &QTimer::timeout, [] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No box is up yet; the next tick, 20 ms later, looks again.
        if (box == nullptr) {
            return;
        }
        if (box->windowTitle() != "DirectSound" || box->text() != "Error Duplicating SoundBuffer") {
            // Each way to fail has its own exit code: 3 for a wrong message, 4 for a device that
            // did not open and 5 for a load that returned.
            std::_Exit(3);
        }
        box->accept();
    });
    closer->start(20);
    OpenAlSoundDevice device;
    device.openDevice();
    if (!device.isReady()) {
        std::_Exit(4);
    }
    // The format record is cut to 12 bytes and so ends before the bits per sample at byte 14.
    const Bytes damaged = riff({fmtChunk(6000, 12), dataChunk({1, 2, 3, 4})});
    SoundEffect effect(device);
    effect.loadWave(364, bytesOf(damaged));
    // Reaching this line means the program went on: a failure of the test.
    std::_Exit(5);
}

TEST(OpenAlSoundDeathTest, DamagedResourceShowsTheMessageAndEndsTheProgram)
{
    // In this style the child runs the test program afresh instead of only forking, so it does not
    // start from a copy of a process in which OpenAL or Qt threads were running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(loadDamagedEffectWithMessage(), ::testing::ExitedWithCode(0), "");
}

TEST(OpenAlSoundFactory, SwitchedOffSoundGivesTheDeviceThatNeverOpens)
{
    setenv("ALSOFT_DRIVERS", "null", 1);
    const std::unique_ptr<SoundDevice> off = createSoundDevice(false);
    off->openDevice();
    EXPECT_FALSE(off->isReady());
    // The caller gets a different kind of device, not the OpenAL one left closed, so opening it
    // cannot start any output.
    EXPECT_EQ(dynamic_cast<OpenAlSoundDevice*>(off.get()), nullptr);
    const std::unique_ptr<SoundDevice> on = createSoundDevice(true);
    on->openDevice();
    EXPECT_TRUE(on->isReady());
}

TEST_F(OpenAlSound, VolumeIsTheListenersGainAndOutlivesAReopen)
{
    const float gains[] = {0.25f, 0.0f, 1.0f, 2.0f};
    // The gain is capped at full volume: asking for 2.0 gives 1.0, and lower values pass
    // unchanged.
    const float expected[] = {0.25f, 0.0f, 1.0f, 1.0f};
    for (std::size_t i = 0; i < std::size(gains); ++i) {
        SCOPED_TRACE(gains[i]);
        device.setGain(gains[i]);
        // No real gain is negative, so a query that failed to write its result would show up as
        // -1.
        ALfloat gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, expected[i]);
        device.openDevice(); // every new game opens the device again
        gain = -1.0f;
        alGetListenerf(AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, expected[i]);
    }
}

// Music that is switched off is muted by the gain of its source and still started, so code that
// looks at its state sees the same as with music on.
TEST_F(OpenAlSound, WithoutMusicTheMusicPlaysOnInSilenceAndEffectsAreHeard)
{
    device.setMusicEnabled(false);
    SoundEffect music(device);
    music.looping = true;
    const std::vector<ALuint> musicSources = load(music, 2.0);
    SoundEffect crash(device);
    const std::vector<ALuint> crashSources = load(crash, 2.0);
    music.play();
    crash.play();
    EXPECT_EQ(sourceInt(musicSources[0], AL_SOURCE_STATE), AL_PLAYING)
        << "the game sees the music playing";
    ALfloat gain = -1.0f;
    alGetSourcef(musicSources[0], AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);
    // Which duplicate sounds is left open here; it is enough that one of the crash's sources
    // plays, while all of them keep full gain.
    bool effectPlaying = false;
    for (const ALuint source : crashSources) {
        alGetSourcef(source, AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, 1.0f);
        effectPlaying = effectPlaying || sourceInt(source, AL_SOURCE_STATE) == AL_PLAYING;
    }
    EXPECT_TRUE(effectPlaying);
}

} // namespace
