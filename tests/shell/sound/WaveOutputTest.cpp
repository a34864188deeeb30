#include "sound/OpenAlSoundDevice.h"

#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/SteadyClock.h"
#include "devices/ScriptedKeys.h"
#include "display/FrameBuffer.h"
#include "game/GameContext.h"
#include "sound/WaveData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// The title screen for 1.6 s, then space starts the game and the player stands still on
// the pavement while the music plays.
constexpr const char* kScript = "varnesk-keys 1\n"
                                "clock 0\n"
                                "0 -\n"
                                "40 S\n"
                                "42 -\n"
                                "end 115\n";
constexpr int kRate = 22050;

struct Paths
{
    std::filesystem::path config;
    std::filesystem::path output;
    std::filesystem::path timing;
};

Paths pathsIn(const std::filesystem::path& dir)
{
    return {dir / "alsoft.conf", dir / "mixed.wav", dir / "timing.txt"};
}

// Plays the scripted game on the real clock with OpenAL Soft writing its mixed output to a
// file, and notes when, from the opening of the device, the music was started. Runs in a
// fresh process: OpenAL Soft reads its drivers and settings once per process.
void playScriptedGameIntoFile(const Paths& paths)
{
    {
        std::ofstream config(paths.config);
        config << "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\n"
               << "frequency = " << kRate << "\ndither = false\n"
               << "[wave]\nfile = " << paths.output.string() << "\n";
    }
    setenv("ALSOFT_CONF", paths.config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);

    KeyScript script;
    std::string error;
    if (!parseKeyScript(kScript, script, error)) {
        std::fprintf(stderr, "script: %s\n", error.c_str());
        std::_Exit(2);
    }
    SteadyClock clock;
    ScriptedKeys keys;
    OpenAlSoundDevice device;
    FrameBuffer frame;
    long musicStart = -1;
    std::uint32_t opened = 0;
    {
        GameContext context(clock, keys, device, frame);
        opened = clock.now();
        GameDriver driver(context);
        if (!device.isReady()) {
            std::fprintf(stderr, "the wave output did not open\n");
            std::_Exit(3);
        }
        for (std::uint32_t tick = 0; tick < script.endTick; ++tick) {
            keys.setHeld(script.keysAt(tick));
            driver.tick();
            frame.applyPalette();
            const std::string log = context.sounds.takeLog();
            if (log.find("+370") != std::string::npos && musicStart < 0) {
                musicStart = static_cast<long>(clock.now() - opened);
            }
        }
    }
    // The file's lengths are written when the device closes.
    device.releaseDevice();
    std::ofstream(paths.timing) << musicStart << '\n';
    std::_Exit(0);
}

// Root mean square of the samples from one second to another, in full-scale units.
double rms(const std::vector<std::int16_t>& samples, double from, double to)
{
    const auto first = static_cast<std::size_t>(std::max(0.0, from) * kRate);
    const auto last = std::min(samples.size(), static_cast<std::size_t>(to * kRate));
    double sum = 0;
    for (std::size_t i = first; i < last; ++i) {
        sum += static_cast<double>(samples[i]) * samples[i];
    }
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) / 32768.0 : -1.0;
}

TEST(OpenAlWaveOutputDeathTest, TitleIsSilentAndPlayCarriesTheMusic)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The fresh process runs this test from its start again; it finds the folder that the
    // first one chose in its environment.
    if (std::getenv("VARNESK_WAVE_TEST_DIR") == nullptr) {
        const std::string name = "varnesk-wave-" + std::to_string(getpid());
        setenv("VARNESK_WAVE_TEST_DIR", (std::filesystem::temp_directory_path() / name).c_str(), 1);
    }
    const std::filesystem::path dir = std::getenv("VARNESK_WAVE_TEST_DIR");
    std::filesystem::create_directories(dir);
    const Paths paths = pathsIn(dir);
    EXPECT_EXIT(playScriptedGameIntoFile(paths), ::testing::ExitedWithCode(0), "");

    long musicStart = -1;
    std::ifstream(paths.timing) >> musicStart;
    ASSERT_GT(musicStart, 1000) << "the music did not start after the title";
    std::ifstream file(paths.output, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file), {}};
    std::filesystem::remove_all(dir);

    WaveFormatRecord format;
    const std::uint8_t* data = nullptr;
    std::uint32_t size = 0;
    ASSERT_TRUE(
        parseWave({bytes.data(), static_cast<std::uint32_t>(bytes.size())}, &format, &data, &size));
    ASSERT_EQ(format.channels(), 1);
    ASSERT_EQ(format.bitsPerSample(), 16);
    ASSERT_EQ(format.samplesPerSecond(), static_cast<std::uint32_t>(kRate));
    std::vector<std::int16_t> samples(size / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<std::int16_t>(data[2 * i] | (data[2 * i + 1] << 8));
    }
    const double recorded = static_cast<double>(samples.size()) / kRate;
    const double start = musicStart / 1000.0;
    ASSERT_GT(recorded, start + 1.5) << "the output holds too little of the game";

    // The output runs a little behind the game, so the edges around the start are left out.
    EXPECT_EQ(rms(samples, 0.0, start - 0.3), 0.0) << "the title screen is not silent";
    for (double from = start + 0.5; from + 0.5 <= recorded - 0.2; from += 0.5) {
        SCOPED_TRACE(from);
        EXPECT_GT(rms(samples, from, from + 0.5), 0.02) << "no music in this half second";
    }
}

} // namespace
