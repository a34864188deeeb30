// Speed of the drawing path against the plainest copy there is: every frame of the game blits
// the whole 320 x 400 background and then the sprites, and every new game decodes the pictures.
// Each figure is printed at the end as a multiple of a memcpy of the same 128,000 bytes.

#include "gfx/Bitmap.h"
#include "gfx/Blitter.h"
#include "gfx/ImageSet.h"
#include "gfx/ResourceStream.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int32_t kScreenWidth = 320;
constexpr std::int32_t kScreenHeight = 400;
constexpr std::int32_t kScreenBytes = kScreenWidth * kScreenHeight;

// A 320 x 400 picture of bands and noise, with a sprinkling of transparent pixels.
std::unique_ptr<Bitmap> makeScreen(bool keyed)
{
    auto bitmap = std::make_unique<Bitmap>();
    bitmap->resize(kScreenWidth, kScreenHeight);
    std::uint32_t noise = 12345;
    for (std::int32_t i = 0; i < bitmap->pixelCount; ++i) {
        noise = noise * 1103515245u + 12345u;
        std::uint8_t v = static_cast<std::uint8_t>((i / 640 + (noise >> 28)) % 230);
        if (keyed && (noise >> 16) % 8 == 0) {
            v = kTransparentIndex;
        }
        bitmap->pixels[i] = v;
    }
    bitmap->hasTransparency = keyed;
    return bitmap;
}

// Two 320 x 400 frames coded as the asset generator codes them: runs of up to 255 for
// repeated pixels, single bytes otherwise.
std::vector<std::uint8_t> makeLargestResource()
{
    std::vector<std::uint8_t> bytes = {0, 2};
    const auto screen = makeScreen(false);
    for (int frame = 0; frame < 2; ++frame) {
        const std::uint8_t escape = 0x00;
        const std::uint8_t header[] = {'r', 'i',  'r',  '/',  'r',  'l',   'e',
                                       0,   0x01, 0x40, 0x01, 0x90, escape};
        bytes.insert(bytes.end(), std::begin(header), std::end(header));
        const std::uint8_t* pixels = screen->pixels;
        std::int32_t i = 0;
        while (i < kScreenBytes) {
            std::int32_t run = 1;
            while (i + run < kScreenBytes && run < 255 && pixels[i + run] == pixels[i]) {
                ++run;
            }
            if (run >= 3 || pixels[i] == escape) {
                bytes.insert(bytes.end(), {escape, pixels[i], static_cast<std::uint8_t>(run)});
                i += run;
            } else {
                bytes.push_back(pixels[i]);
                ++i;
            }
        }
    }
    return bytes;
}

void memcpyScreen(benchmark::State& state)
{
    std::vector<std::uint8_t> from(kScreenBytes, 7);
    std::vector<std::uint8_t> to(kScreenBytes, 0);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kScreenBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

void blitScreen(benchmark::State& state, bool keyed)
{
    const auto source = makeScreen(keyed);
    Bitmap target;
    target.resize(kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        blit(target, *source, 0, 0);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kScreenBytes);
}

void plainBlit(benchmark::State& state)
{
    blitScreen(state, false);
}

void keyedBlit(benchmark::State& state)
{
    blitScreen(state, true);
}

// The 240 x 280 message card over the playfield: row by row, since its rows are not back to
// back in the frame.
void keyedCardBlit(benchmark::State& state)
{
    auto card = std::make_unique<Bitmap>();
    card->resize(240, 280);
    const auto screen = makeScreen(true);
    for (std::int32_t row = 0; row < 280; ++row) {
        std::memcpy(card->pixels + row * 240, screen->pixels + row * kScreenWidth, 240);
    }
    card->hasTransparency = true;
    Bitmap target;
    target.resize(kScreenWidth, kScreenHeight);
    for (auto _ : state) {
        blit(target, *card, 40, 60);
        benchmark::DoNotOptimize(target.pixels);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * 240 * 280);
}

void decodeLargest(benchmark::State& state)
{
    ImageSet set;
    ResourceStream probe;
    const bool embedded = probe.open(256);
    const std::vector<std::uint8_t> synthetic =
        embedded ? std::vector<std::uint8_t>{} : makeLargestResource();
    state.SetLabel(embedded ? "resource 256" : "synthetic, two 320 x 400 frames");
    for (auto _ : state) {
        if (embedded) {
            set.loadResource(256);
        } else {
            ResourceStream stream;
            stream.openBytes(synthetic.data(), static_cast<std::uint32_t>(synthetic.size()));
            set.loadFrom(stream);
        }
        benchmark::DoNotOptimize(set.current());
    }
}

BENCHMARK(memcpyScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(keyedBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(keyedCardBlit)->Unit(benchmark::kMicrosecond);
BENCHMARK(decodeLargest)->Unit(benchmark::kMicrosecond);

// Prints the library's usual table on standard error, so that standard output holds only the
// summary below, and keeps one time per iteration for each benchmark: the median when
// repetitions are asked for, else the fastest run.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    RatioReporter()
        : ConsoleReporter(OO_Tabular)
    {
        SetOutputStream(&std::cerr);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) {
                continue;
            }
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type != Run::RT_Iteration && !median) {
                continue;
            }
            const double seconds = run.real_accumulated_time / static_cast<double>(run.iterations);
            const std::string name = run.run_name.function_name;
            if (median) {
                medians[name] = seconds;
            } else if (!fastest.contains(name) || seconds < fastest[name]) {
                fastest[name] = seconds;
            }
        }
    }

    std::map<std::string, double> times() const
    {
        std::map<std::string, double> all = fastest;
        for (const auto& [name, seconds] : medians) {
            all[name] = seconds;
        }
        return all;
    }

private:
    std::map<std::string, double> fastest;
    std::map<std::string, double> medians;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const std::map<std::string, double> times = reporter.times();
    const auto base = times.find("memcpyScreen");
    if (base == times.end() || base->second <= 0.0) {
        return 0;
    }
    // The design aims are printed beside the figures for reference; nothing here judges them.
    struct Goal
    {
        const char* name;
        double most; // 0: no aim
    };
    const Goal goals[] = {{"memcpyScreen", 0.0},
                          {"plainBlit", 1.2},
                          {"keyedBlit", 2.0},
                          {"keyedCardBlit", 0.0},
                          {"decodeLargest", 0.0}};
    std::printf("\n%-16s %12s %10s %8s\n", "figure", "time (us)", "x memcpy", "aim");
    for (const Goal& goal : goals) {
        const auto found = times.find(goal.name);
        if (found == times.end()) {
            continue;
        }
        const double ratio = found->second / base->second;
        char limit[32] = "";
        if (goal.most > 0.0) {
            std::snprintf(limit, sizeof limit, "<= %.1f", goal.most);
        }
        std::printf("%-16s %12.2f %10.2f   %s\n", goal.name, found->second * 1e6, ratio, limit);
    }
    return 0;
}
