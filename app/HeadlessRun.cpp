#include "app/HeadlessRun.h"

#include "app/DemoReplay.h"
#include "app/FileText.h"
#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/ProgramState.h"
#include "app/RecordedDemo.h"
#include "app/ScriptedKeys.h"
#include "app/TraceLine.h"
#include "app/VirtualClock.h"
#include "display/FrameBuffer.h"
#include "display/PngWriter.h"
#include "game/GameContext.h"
#include "sound/SoundDevice.h"

#include <chrono>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

constexpr int kCopiesPerRun = 400;
constexpr double kTimedemoSeconds = 1.0;
constexpr int kMostRuns = 1000;

// The time of copies of the frame, so the tick's cost can be told against it on any machine.
std::chrono::duration<double> timeFrameCopies(int copies)
{
    constexpr std::size_t kBytes =
        static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;
    static std::vector<std::uint8_t> from(kBytes, 1);
    static std::vector<std::uint8_t> to(kBytes, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
        from[static_cast<std::size_t>(i) % kBytes] = static_cast<std::uint8_t>(i);
        std::memcpy(to.data(), from.data(), kBytes);
        // Keeps the copy from being optimised away.
        asm volatile("" : : "r"(to.data()) : "memory");
    }
    return std::chrono::steady_clock::now() - start;
}

struct Timings
{
    std::uint64_t ticks = 0;
    std::chrono::duration<double> ticksSpent{0};
    std::uint64_t copies = 0;
    std::chrono::duration<double> copySpent{0};
    int runs = 0;
};

void writeTimings(const Timings& t, std::ostream& out)
{
    const double ticks = static_cast<double>(t.ticks);
    const double perTick = ticks > 0 ? t.ticksSpent.count() * 1e6 / ticks : 0.0;
    const double copy =
        t.copies > 0 ? t.copySpent.count() * 1e6 / static_cast<double>(t.copies) : 0.0;
    out << std::fixed << std::setprecision(0)
        << "timedemo: " << (t.ticksSpent.count() > 0 ? ticks / t.ticksSpent.count() : 0.0)
        << " ticks per second over " << t.runs << " runs\n";
    out << std::setprecision(2) << "timedemo: " << t.ticks << " ticks, " << perTick
        << " us per tick, memcpy " << copy << " us, ratio " << (copy > 0 ? perTick / copy : 0.0)
        << '\n';
}

class TraceOutput
{
public:
    bool open(const std::string& path, std::ostream& out)
    {
        if (path.empty()) {
            return true;
        }
        if (path == "-") {
            stream_ = &out;
            return true;
        }
        file_.open(path, std::ios::binary | std::ios::trunc);
        stream_ = &file_;
        return static_cast<bool>(file_);
    }
    bool enabled() const { return stream_ != nullptr; }
    void write(const std::string& line) { *stream_ << line << '\n'; }
    bool good() const { return stream_ == nullptr || static_cast<bool>(*stream_); }

private:
    std::ofstream file_;
    std::ostream* stream_ = nullptr;
};

// One run of the script from a new game: the main loop's steps per tick, as the window
// would run them, without a window. Returns the time the ticks took.
std::chrono::duration<double> runTicks(const KeyScript& script, const HeadlessOptions& options,
                                       TraceOutput* trace, std::ostream& err, int& status)
{
    VirtualClock clock(script.clock);
    ScriptedKeys keys;
    SoundDevice silent;
    FrameBuffer frame;
    Surface* const previousTarget = currentTarget;
    currentTarget = &frame;
    std::chrono::duration<double> spent{0};
    {
        GameContext context(clock, keys, silent, frame);
        ProgramState state;
        GameDriver driver(context);
        for (std::uint32_t tick = 0; tick < script.endTick; ++tick) {
            const auto started = std::chrono::steady_clock::now();
            keys.setHeld(script.keysAt(tick));
            driver.tick();
            // The presentation's palette step; painting needs no window here.
            frame.applyPalette();
            handOverBestScore(driver, state, context);
            // No dialog is opened, so none is followed by a freeze.
            driver.promptRequested = false;
            driver.registerRequested = false;
            driver.infoRequested = false;
            if (keys.isHeld(Key::F1)) {
                driver.newGameRequested = true;
            }
            spent += std::chrono::steady_clock::now() - started;
            const std::string sounds = context.sounds.takeLog();
            if (trace != nullptr && trace->enabled()) {
                trace->write(traceLine(tick, driver, context, sounds));
            }
            if (trace != nullptr && options.screenshotTick && *options.screenshotTick == tick &&
                !writeFrameBufferPng(frame, options.screenshotPath)) {
                err << "varnesk-rescue: cannot write the screenshot " << options.screenshotPath
                    << '\n';
                status = 1;
            }
        }
    }
    currentTarget = previousTarget;
    return spent;
}

} // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!readWholeFile(options.scriptPath, text)) {
        err << "varnesk-rescue: cannot read " << options.scriptPath << '\n';
        return 1;
    }
    // A recorded demo and a key script are told apart by their first line.
    if (isRecordedDemo(text)) {
        return replayDemoHeadless(text, options, out, err);
    }
    KeyScript script;
    std::string error;
    if (!parseKeyScript(text, script, error)) {
        err << "varnesk-rescue: " << options.scriptPath << ": " << error << '\n';
        return 2;
    }
    TraceOutput trace;
    if (!trace.open(options.tracePath, out)) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }

    int status = 0;
    if (!options.timedemo) {
        runTicks(script, options, &trace, err, status);
    } else {
        // The run is repeated, each time from a new game, until it has taken long enough to
        // time well; the copy of the frame is timed between the runs, under the same load.
        Timings timings;
        do {
            timings.ticks += script.endTick;
            timings.ticksSpent +=
                runTicks(script, options, timings.runs == 0 ? &trace : nullptr, err, status);
            timings.copySpent += timeFrameCopies(kCopiesPerRun);
            timings.copies += kCopiesPerRun;
            timings.runs += 1;
        } while (timings.ticksSpent.count() < kTimedemoSeconds && timings.runs < kMostRuns &&
                 script.endTick > 0);
        writeTimings(timings, out);
    }
    if (!trace.good()) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }
    return status;
}
