#include "app/CommandLine.h"
#include "app/DesktopProgram.h"
#include "app/FileArguments.h"
#include "app/HeadStart.h"
#include "app/HeadlessRun.h"
#include "display/DesktopStyle.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <utility>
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

// While the application starts, Qt's messages wait here: when its platform cannot start at
// all (a display that is named but cannot be reached), Qt would print several lines and
// abort, and the program says so in one line and exits 1 instead.
QtMessageHandler qtHandler = nullptr;
std::vector<std::pair<QtMsgType, std::string>> startupMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtFatalMsg) {
        std::cerr << "varnesk-rescue: cannot open the window on the display";
        if (const char* display = std::getenv("DISPLAY"); display != nullptr && *display != '\0') {
            std::cerr << " '" << display << "'";
        }
        std::cerr << "; --headless runs without one\n";
        std::_Exit(1);
    }
    startupMessages.emplace_back(type, text.toStdString());
}

void releaseStartupMessages()
{
    qInstallMessageHandler(qtHandler);
    for (const auto& [type, text] : startupMessages) {
        qt_message_output(type, QMessageLogContext(), QString::fromStdString(text));
    }
    startupMessages.clear();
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
    // The menu bar is the window's own, part of its look; it never asks the desktop for a
    // global one.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    HeadStart headStart;
    qtHandler = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    headStart.applicationStarted();
    releaseStartupMessages();
    QApplication::setStyle(new DesktopStyle);
    QApplication::setApplicationName("VarneskRescue");
    QApplication::setOrganizationName("kelvara");
    // The app id a Wayland compositor matches with the installed .desktop file.
    QGuiApplication::setDesktopFileName(QStringLiteral("se.kelvara.VarneskRescue"));
    const int status = runDesktop(options, headStart);
    headStart.finish();
    return status;
}
