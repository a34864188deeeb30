// Key scripts and recorded demos, as --playdemo reads them: parsed, and a short one played
// through without a window, so a demo that goes out of step with the game is read too.
#include "app/HeadlessRun.h"
#include "app/KeyScript.h"
#include "app/RecordedDemo.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

// Long runs are the game's own code, not the reader's; they only slow the fuzzing down.
constexpr std::uint32_t kMostTicks = 400;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 65536) {
        return 0;
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    bool shortRun = false;
    if (isRecordedDemo(text)) {
        RecordedDemo demo;
        shortRun = parseRecordedDemo(text, demo, error) && demo.passes.size() <= kMostTicks;
    } else {
        KeyScript script;
        shortRun = parseKeyScript(text, script, error) && script.endTick <= kMostTicks;
    }
    if (shortRun) {
        HeadlessOptions options;
        options.tracePath = "-";
        std::ostringstream out;
        std::ostringstream err;
        runHeadlessText(text, options, out, err);
    }
    return 0;
}
