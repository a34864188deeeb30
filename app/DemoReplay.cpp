/*
 * Runs a recorded demo through the game without a window and gives the outcome as an exit code.
 * The demo is parsed before the trace file is opened, so a malformed one does not truncate an
 * existing trace. Each pass then drives one tick, applies the recorded events and writes a trace
 * line if one is wanted. A mismatch between game and demo is reported after the loop.
 */
#include "app/DemoReplay.h"

#include "app/GameDriver.h"
#include "app/ProgramState.h"
#include "app/RecordedDemo.h"
#include "app/TraceLine.h"
#include "display/FrameBuffer.h"
#include "display/PngWriter.h"
#include "game/GameContext.h"
#include "sound/SoundDevice.h"

#include <fstream>
#include <ostream>

int replayDemoHeadless(const std::string& text, const HeadlessOptions& options, std::ostream& out,
                       std::ostream& err)
{
    RecordedDemo demo;
    std::string error;
    if (!parseRecordedDemo(text, demo, error)) {
        err << "varnesk-rescue: " << options.scriptPath << ": " << error << '\n';
        return 2;
    }
    if (options.timedemo) {
        // FIXME: a recorded demo keeps the pace it was played at; timing runs on key scripts.
        err << "varnesk-rescue: --timedemo runs key scripts, not recorded demos\n";
        return 2;
    }
    std::ofstream traceFile;
    std::ostream* trace = nullptr;
    if (options.tracePath == "-") {
        trace = &out;
    } else if (!options.tracePath.empty()) {
        traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile) {
            err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
            return 1;
        }
        trace = &traceFile;
    }

    // Without a pacer the player's sleep does not wait, so the replay runs at full speed.
    DemoPlayer player(demo, nullptr);
    SoundDevice silent;
    FrameBuffer frame;
    Surface* const previousTarget = currentTarget;
    currentTarget = &frame;
    int status = 0;
    {
        // The inner block destroys the driver and the context while currentTarget still points at
        // frame and the player can still answer their reads.
        GameContext context(player.clock(), player.keys(), silent, frame);
        ProgramState state;
        GameDriver driver(context);
        // The passes of the window's main loop, with the dialogs' effects taken from the demo.
        for (std::uint32_t pass = 0; player.beginPass(); ++pass) {
            driver.tick();
            frame.applyPalette();
            handOverBestScore(driver, state, context);
            applyDemoEvents(player.events(), driver, state);
            driver.promptRequested = false;
            driver.registerRequested = false;
            driver.infoRequested = false;
            // This read counts among the pass's recorded keys, so it must come before the next
            // beginPass, which rejects a pass with keys left over.
            if (player.keys().isHeld(Key::F1)) {
                driver.newGameRequested = true;
            }
            const std::string sounds = context.sounds.takeLog();
            if (trace != nullptr) {
                *trace << traceLine(pass, driver, context, sounds) << '\n';
            }
            // A failed picture does not stop the replay, and a demo that goes out of step still
            // returns 2 instead of this status.
            if (options.screenshotTick && *options.screenshotTick == pass &&
                !writeFrameBufferPng(frame, options.screenshotPath)) {
                err << "varnesk-rescue: cannot write the screenshot " << options.screenshotPath
                    << '\n';
                status = 1;
            }
        }
    }
    currentTarget = previousTarget;
    if (!player.problem().empty()) {
        err << "varnesk-rescue: " << options.scriptPath << ": " << player.problem() << '\n';
        return 2;
    }
    // Flushing brings out write errors that were still hidden in the stream's buffer.
    if (trace != nullptr && !trace->flush()) {
        err << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }
    return status;
}
