#include "app/CommandLine.h"
#include "app/DesktopProgram.h"
#include "app/FileArguments.h"
#include "app/HeadlessRun.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <QApplication>

namespace {

int runWithoutWindow(const CommandLineOptions& options)
{
    HeadlessOptions headless;
    headless.scriptPath = options.playdemoPath;
    headless.tracePath = options.tracePath;
    headless.timedemo = options.timedemo;
    headless.screenshotTick = options.screenshotTick;
    headless.screenshotPath = options.screenshotPath;
    return runHeadless(headless, std::cout, std::cerr);
}

// Qt ends the program with an abort when it finds no display; without any, say so first.
// A platform chosen by the environment is Qt's to check.
bool displayMissing()
{
    auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return !isSet("QT_QPA_PLATFORM") && !isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    // The options are read before any window system is touched, so --help and --version
    // answer without a display.
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLineResult parsed = parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::cerr << "varnesk-rescue: " << parsed.error << '\n';
        return kUsageExitCode;
    }
    const CommandLineOptions& options = parsed.options;
    if (options.help) {
        std::cout << helpText();
        return 0;
    }
    if (options.version) {
        std::cout << versionText();
        return 0;
    }
    if (const int status = checkFileArguments(options, std::cerr); status != 0) {
        return status;
    }
    if (options.headless) {
        return runWithoutWindow(options);
    }
    if (displayMissing()) {
        std::cerr << "varnesk-rescue: no display to open the window on (DISPLAY is not set); "
                     "--headless runs without one\n";
        return 1;
    }
    // On a high-density screen the playfield grows by whole pixels only, never blurred.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QApplication::setApplicationName("VarneskRescue");
    QApplication::setOrganizationName("kelvara");
    return runDesktop(options);
}
