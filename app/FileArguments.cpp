#include "app/FileArguments.h"

#include "app/KeyScript.h"
#include "app/RecordedDemo.h"
#include "base/FileText.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

// Whether the two names reach one file, by hard link, symbolic link or another spelling;
// false when either is not there.
bool sameFile(const std::string& a, const std::string& b)
{
    std::error_code failure;
    return std::filesystem::equivalent(a, b, failure) && !failure;
}

} // namespace

int checkFileArguments(const CommandLineOptions& options, std::ostream& err)
{
    if (options.playdemoPath.empty()) {
        return 0;
    }
    struct Output
    {
        const char* option;
        const std::string& path;
    };
    const Output outputs[] = {{"--trace", options.tracePath},
                              {"--screenshot", options.screenshotPath},
                              {"--record", options.recordPath}};
    for (const Output& output : outputs) {
        if (!output.path.empty() && output.path != "-" &&
            sameFile(output.path, options.playdemoPath)) {
            err << "varnesk-rescue: " << output.option << " names the file of --playdemo ("
                << output.path << "); it would be overwritten\n";
            return kUsageExitCode;
        }
    }
    // The run without a window reads its script itself, with no window system to wait for.
    if (options.headless) {
        return 0;
    }
    std::string text;
    if (!readWholeFile(options.playdemoPath, text)) {
        err << "varnesk-rescue: cannot read " << options.playdemoPath << '\n';
        return 1;
    }
    std::string error;
    bool parsed = false;
    if (isRecordedDemo(text)) {
        RecordedDemo demo;
        parsed = parseRecordedDemo(text, demo, error);
    } else {
        KeyScript script;
        parsed = parseKeyScript(text, script, error);
    }
    if (!parsed) {
        err << "varnesk-rescue: " << options.playdemoPath << ": " << error << '\n';
        return kUsageExitCode;
    }
    return 0;
}
