#include "app/HeadlessRun.h"

#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/ProgramState.h"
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

bool readFile(const std::string& path, std::string& text)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    text = content.str();
    return true;
}

// The time of one copy of the frame, so the tick's cost can be told against it on any machine.
double memcpyMicroseconds()
{
    constexpr std::size_t kBytes = static_cast<std::size_t>(FrameBuffer::kWidth) * FrameBuffer::kHeight;
    constexpr int kRounds = 4000;
    std::vector<std::uint8_t> from(kBytes, 1);
    std::vector<std::uint8_t> to(kBytes, 0);
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kRounds; ++i) {
        from[static_cast<std::size_t>(i) % kBytes] = static_cast<std::uint8_t>(i);
        std::memcpy(to.data(), from.data(), kBytes);
        // Keeps the copy from being optimised away.
        asm volatile("" : : "r"(to.data()) : "memory");
    }
    const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / kRounds;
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

} // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!readFile(options.scriptPath, text)) {
        err << "varnesk-rescue: cannot read " << options.scriptPath << '\n';
        return 1;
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

    VirtualClock clock(script.clock);
    ScriptedKeys keys;
    SoundDevice silent;
    FrameBuffer frame;
    Surface* const previousTarget = currentTarget;
    currentTarget = &frame;
    int status = 0;
    {
        GameContext context(clock, keys, silent, frame);
        ProgramState state;
        GameDriver driver(context);
        std::chrono::duration<double> spent{0};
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
            if (trace.enabled()) {
                trace.write(traceLine(tick, driver, context, sounds));
            }
            if (options.screenshotTick && *options.screenshotTick == tick &&
                !writeFrameBufferPng(frame, options.screenshotPath)) {
                err << "varnesk-rescue: cannot write the screenshot " << options.screenshotPath
                    << '\n';
                status = 1;
            }
        }
        if (options.timedemo) {
            const double ticks = script.endTick;
            const double perTick = ticks > 0 ? spent.count() * 1e6 / ticks : 0.0;
            const double copy = memcpyMicroseconds();
            out << std::fixed << std::setprecision(0) << "timedemo: "
                << (spent.count() > 0 ? ticks / spent.count() : 0.0) << " ticks per second\n";
            out << std::setprecision(2) << "timedemo: " << script.endTick << " ticks, " << perTick
                << " us per tick, memcpy " << copy << " us, ratio "
                << (copy > 0 ? perTick / copy : 0.0) << '\n';
        }
    }
    currentTarget = previousTarget;
    if (!trace.good()) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }
    return status;
}
