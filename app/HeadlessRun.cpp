#include "app/HeadlessRun.h"

#include "app/FrontEnd.h"
#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/MainPass.h"
#include "app/PassSource.h"
#include "app/ProgramState.h"
#include "app/RecordedDemo.h"
#include "app/TraceLine.h"
#include "base/FileText.h"
#include "display/FrameBuffer.h"
#include "game/GameContext.h"
#include "sound/SoundDevice.h"

#include <chrono>
#include <cstring>
#include <iomanip>
#include <iostream>
#include <memory>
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
#if defined(__GNUC__)
        // Keeps the copy from being optimised away; the copy lands in a static buffer anyway.
        asm volatile("" : : "r"(to.data()) : "memory");
#endif
    }
    return std::chrono::steady_clock::now() - start;
}

struct Timings
{
    // The ticks of one run, and of all runs together.
    std::uint32_t runTicks = 0;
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
    out << std::setprecision(2) << "timedemo: " << t.runTicks << " ticks, " << perTick
        << " us per tick, memcpy " << copy << " us, ratio " << (copy > 0 ? perTick / copy : 0.0)
        << '\n';
}

// The headless front end: the presentation's palette step, and no menu, panel or dialog.
class HeadlessFrontEnd : public FrontEnd
{
public:
    explicit HeadlessFrontEnd(FrameBuffer& frame)
        : frame_(frame)
    {
    }
    // Painting needs no window here.
    void present() override { frame_.applyPalette(); }
    int takeCommand() override { return 0; }
    bool isClosed() const override { return false; }
    void quit(bool) override {}
    void openPage(WebPage) override {}
    // No dialog is opened, so none is followed by a freeze.
    bool runSubmitPrompt(bool&) override { return false; }
    bool runLoginDialog() override { return false; }
    bool runInfoDialog(int) override { return false; }

private:
    FrameBuffer& frame_;
};

struct RunResult
{
    std::chrono::duration<double> spent{0};
    std::uint32_t ticks = 0;
    std::string problem;
};

// One run from a new game: the main loop's pass as the window makes it, without a window
// and without dialogs. Only the ticks are timed, not the writing of the trace.
RunResult runTicks(PassSource& source, const HeadlessOptions& options, TraceOutput* trace,
                   std::ostream& err, int& status)
{
    SoundDevice silent;
    FrameBuffer frame;
    RunResult result;
    {
        GameContext context(source.clock(), source.keys(), silent, frame);
        ProgramState state;
        GameDriver driver(context);
        HeadlessFrontEnd frontEnd(frame);
        MainPass pass(source, frontEnd, context, driver, state);
        if (trace != nullptr) {
            pass.setTrace(trace->stream());
            pass.setScreenshot(options.screenshotTick, options.screenshotPath);
        }
        for (;;) {
            const auto started = std::chrono::steady_clock::now();
            if (!pass.play()) {
                break;
            }
            result.spent += std::chrono::steady_clock::now() - started;
            pass.finish();
        }
        result.ticks = pass.pass();
        if (!pass.screenshotProblem().empty()) {
            err << "varnesk-rescue: " << pass.screenshotProblem() << '\n';
            status = 1;
        }
    }
    result.problem = source.problem();
    return result;
}

} // namespace

int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err)
{
    std::string text;
    if (!readWholeFile(options.scriptPath, text)) {
        err << "varnesk-rescue: cannot read " << options.scriptPath << '\n';
        return 1;
    }
    return runHeadlessText(text, options, out, err);
}

int runHeadlessText(const std::string& text, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err)
{
    // A recorded demo and a key script are told apart by their first line.
    const bool isDemo = isRecordedDemo(text);
    KeyScript script;
    RecordedDemo demo;
    std::string error;
    if (!(isDemo ? parseRecordedDemo(text, demo, error) : parseKeyScript(text, script, error))) {
        err << "varnesk-rescue: " << options.scriptPath << ": " << error << '\n';
        return 2;
    }
    const auto makeSource = [&]() -> std::unique_ptr<PassSource> {
        if (isDemo) {
            return std::make_unique<DemoSource>(demo);
        }
        return std::make_unique<ScriptSource>(script);
    };
    TraceOutput trace;
    if (!trace.open(options.tracePath, out)) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }

    int status = 0;
    RunResult first;
    if (!options.timedemo) {
        first = runTicks(*makeSource(), options, &trace, err, status);
    } else {
        // The run is repeated, each time from a new game, until it has taken long enough to
        // time well; the copy of the frame is timed between the runs, under the same load.
        Timings timings;
        do {
            const RunResult run =
                runTicks(*makeSource(), options, timings.runs == 0 ? &trace : nullptr, err, status);
            if (timings.runs == 0) {
                first = run;
            }
            timings.ticks += run.ticks;
            timings.runTicks = run.ticks;
            timings.ticksSpent += run.spent;
            timings.copySpent += timeFrameCopies(kCopiesPerRun);
            timings.copies += kCopiesPerRun;
            timings.runs += 1;
        } while (timings.ticksSpent.count() < kTimedemoSeconds && timings.runs < kMostRuns &&
                 first.ticks > 0 && first.problem.empty());
        writeTimings(timings, out);
    }
    if (!first.problem.empty()) {
        err << "varnesk-rescue: " << options.scriptPath << ": " << first.problem << '\n';
        return 2;
    }
    if (options.screenshotTick && *options.screenshotTick >= first.ticks) {
        err << "varnesk-rescue: the run ends before tick " << *options.screenshotTick
            << ", so there is no screenshot\n";
        status = 1;
    }
    if (!trace.good()) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }
    return status;
}
