#pragma once
// The program's options. The game needs none to play; the others record and replay games,
// run without a window and take pictures. Parsed before any window system is touched, so
// that --help and --version work without a display.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct CommandLineOptions
{
    bool help = false;
    bool version = false;
    bool headless = false;
    bool timedemo = false;
    bool nosound = false;
    bool nomusic = false;
    bool verbose = false;
    // Whether losing the focus pauses the game; nothing leaves the remembered setting.
    std::optional<bool> pauseWhenInactive;
    std::string recordPath;
    std::string playdemoPath;
    std::string tracePath;
    std::optional<std::uint32_t> screenshotTick;
    std::string screenshotPath;
    // Score server for this run only, HOST[:PORT] or https://HOST[:PORT]; overrides the
    // setting.
    std::string scoreHost;
};

struct CommandLineResult
{
    CommandLineOptions options;
    // Empty when the options are good; otherwise one line that says what is wrong.
    std::string error;
};

// args holds the options without the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

std::string helpText();
std::string versionText();

// The exit code for options that cannot be used.
inline constexpr int kUsageExitCode = 2;
