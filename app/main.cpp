#include "app/CommandLine.h"
#include "app/DesktopProgram.h"
#include "app/HeadlessRun.h"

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
    if (options.headless) {
        return runWithoutWindow(options);
    }
    // On a high-density screen the playfield grows by whole pixels only, never blurred.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
    QApplication application(argc, argv);
    QApplication::setApplicationName("VarneskRescue");
    QApplication::setOrganizationName("kelvara");
    return runDesktop(options);
}
