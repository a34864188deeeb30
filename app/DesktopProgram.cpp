#include "app/DesktopProgram.h"

#include "app/CommandLine.h"
#include "app/DesktopControls.h"
#include "app/DisplaySettings.h"
#include "app/GameDriver.h"
#include "app/GamepadSource.h"
#include "app/HeadStart.h"
#include "app/KeyScript.h"
#include "app/MainLoop.h"
#include "app/MergedKeys.h"
#include "app/PassSource.h"
#include "app/PauseControl.h"
#include "app/PauseSwitch.h"
#include "app/ProgramState.h"
#include "app/QtKeyState.h"
#include "app/RecordedDemo.h"
#include "app/SettingsFolder.h"
#include "app/SettingsKey.h"
#include "app/SteadyClock.h"
#include "app/TraceLine.h"
#include "base/FileText.h"
#include "display/CommandTable.h"
#include "display/FrameStats.h"
#include "display/MainWindow.h"
#include "display/PanelButton.h"
#include "game/GameContext.h"
#include "online/QtMachineIdentity.h"
#include "online/SubmissionRecord.h"
#include "sound/OpenAlSoundDevice.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

#include <QTimer>

StartupSettings readStartupSettings(const SettingsKey& settings, ProgramState& state)
{
    StartupSettings startup;
    if (const std::optional<QString> login = settings.readString("lastLogin")) {
        startup.lastLogin = login->left(SubmissionRecord::kMaxLoginLength);
    }
    state.bestScore = 0;
    state.bestScoreTime = 0;
    state.promptedScore = 0;
    state.storedPlayTime = settings.readDword("time");
    startup.firstRun = settings.readDword("hasDisplayedInstructions") == 0;
    return startup;
}

OnlineSettings readOnlineSettings(const SettingsKey& settings, const QString& scoreHost)
{
    return onlineSettings([&](const QString& name) -> std::optional<QString> {
        if (name == QLatin1StringView("scoreHost") && !scoreHost.isEmpty()) {
            return scoreHost;
        }
        return settings.readString(name);
    });
}

void createPanelButtons(MainWindow& window, const QString& webHostName)
{
    for (const PanelRow& row : panelRows(webHostName)) {
        window.addButton(new PanelButton(row.caption, row.command, 322, row.y, 101, row.height));
    }
}

int runDesktop(const CommandLineOptions& options, HeadStart& headStart)
{
    // A bad option ends the program before it moves or writes anything.
    if (!options.scoreHost.empty() &&
        !isScoreHostSetting(QString::fromStdString(options.scoreHost))) {
        std::cerr << "varnesk-rescue: --score-host wants HOST[:PORT], not " << options.scoreHost
                  << '\n';
        return kUsageExitCode;
    }
    // What a replay needs is read first, so a bad file ends the program before any window.
    std::string text;
    RecordedDemo demo;
    KeyScript script;
    bool isDemo = false;
    if (!options.playdemoPath.empty()) {
        std::string error;
        if (!readWholeFile(options.playdemoPath, text)) {
            std::cerr << "varnesk-rescue: cannot read " << options.playdemoPath << '\n';
            return 1;
        }
        isDemo = isRecordedDemo(text);
        const bool parsed =
            isDemo ? parseRecordedDemo(text, demo, error) : parseKeyScript(text, script, error);
        if (!parsed) {
            std::cerr << "varnesk-rescue: " << options.playdemoPath << ": " << error << '\n';
            return kUsageExitCode;
        }
    }
    std::ofstream recordFile;
    if (!options.recordPath.empty()) {
        recordFile.open(options.recordPath, std::ios::binary | std::ios::trunc);
        if (!recordFile) {
            std::cerr << "varnesk-rescue: cannot write " << options.recordPath << '\n';
            return 1;
        }
    }
    TraceOutput trace;
    if (!trace.open(options.tracePath, std::cout)) {
        std::cerr << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        return 1;
    }

    // The settings, the online service and what this run starts from.
    const QString configRoot = userConfigRoot();
    if (!moveToOneFolder(configRoot)) {
        std::cerr << "varnesk-rescue: cannot move the machine identifier into "
                  << identityFilePath(configRoot).toStdString() << "; it stays where it is\n";
    }
    SettingsKey settings;
    settings.open();
    const MachineIdentity identity = startService(kGameId, identityFileToUse(configRoot));
    const OnlineSettings online =
        readOnlineSettings(settings, QString::fromStdString(options.scoreHost));
    ProgramState state;
    const StartupSettings startup = readStartupSettings(settings, state);

    MainWindow window(QStringLiteral("Varnesk Rescue"));
    applyDisplaySettings(window, settings, options.scale);
    std::unique_ptr<FrameStats> frameStats;
    if (!options.frameStatsPath.empty()) {
        frameStats = std::make_unique<FrameStats>();
        window.setFrameStats(frameStats.get());
    }
    window.show();
    // The panel is made while the window system maps the window; the first paint has it.
    createPanelButtons(window, online.webHost);

    // Where the game's clock readings and keys come from: the real ones, a recorded demo or
    // a key script replayed at the real pace, and any of them taped while it is read.
    // A game played by hand reads the clock with the paused time left out, and a gamepad's
    // buttons as the keys they stand for, so a demo or a trace holds a paused gamepad game
    // as it would a keyboard one that was never paused.
    SteadyClock realClock;
    PauseControl pauseClock(realClock);
    QtKeyState windowKeys(&window);
    GamepadSource gamepad(GamepadSource::Opening::Later);
    gamepad.accepting = [&window] { return window.isActiveWindow(); };
    // SDL loads and looks for pads once the first frame is on screen.
    QObject::connect(&window, &MainWindow::startupOver, &window, [&gamepad] { gamepad.open(); });
    MergedKeys playerKeys(windowKeys, gamepad);
    std::unique_ptr<PassSource> chosen;
    if (isDemo) {
        chosen = std::make_unique<DemoSource>(demo, &realClock);
    } else if (!options.playdemoPath.empty()) {
        chosen = std::make_unique<ScriptSource>(script, &realClock);
    } else {
        chosen = std::make_unique<LiveSource>(pauseClock, playerKeys);
    }
    std::unique_ptr<RecordingSource> recording;
    if (recordFile.is_open()) {
        recording = std::make_unique<RecordingSource>(*chosen, recordFile);
    }
    PassSource& source = recording ? static_cast<PassSource&>(*recording) : *chosen;

    if (!options.verbose) {
        // OpenAL Soft's own log; a level the user set stays.
        setenv("ALSOFT_LOGLEVEL", "0", 0);
    }
    std::unique_ptr<SoundDevice> sound = createSoundDevice(!options.nosound);
    auto* openAl = dynamic_cast<OpenAlSoundDevice*>(sound.get());
    if (openAl != nullptr) {
        openAl->setVerbose(options.verbose);
        openAl->setMusicEnabled(!options.nomusic);
        openAl->notice = [](const std::string& line) { std::cerr << line << '\n'; };
    }
    DesktopControls controls(window, settings, pauseClock, openAl);
    controls.readSettings(options.pauseWhenInactive);
    controls.scale = [&window] { return window.shownScale(); };
    controls.pauseSwitch().releaseKeys = [&windowKeys, &gamepad] {
        windowKeys.releaseAll();
        gamepad.releaseAll();
    };
    if (!options.playdemoPath.empty()) {
        // A replay runs on whether or not anyone watches; P still pauses it.
        pauseClock.pausesWhenInactive = false;
    }
    std::string problem;
    {
        GameContext context(source.clock(), source.keys(), *sound, window.frameBuffer());
        headStart.takePictures().moveInto(context);
        GameDriver driver(context);
        state.infoTextIndex = 0;
        MainLoop loop(window, context, driver, state, settings, source);
        loop.setTrace(trace.stream());
        loop.setPause(&pauseClock);
        loop.setScreenshot(options.screenshotTick, options.screenshotPath);
        loop.setOnline(online, identity, startup.lastLogin);
        if (options.playdemoPath.empty()) {
            loop.requestRulesOnFirstRun(startup.firstRun);
        }
        loop.run();
        problem = loop.problem();
        if (recording) {
            recording->recorder()->finish();
        }
        window.hide();
    }
    int status = 0;
    if (frameStats && !frameStats->write(options.frameStatsPath)) {
        std::cerr << "varnesk-rescue: cannot write " << options.frameStatsPath << '\n';
        status = 1;
    }
    if (recording && !recording->recorder()->good()) {
        std::cerr << "varnesk-rescue: cannot write " << options.recordPath << '\n';
        status = 1;
    }
    if (!trace.good()) {
        std::cerr << "varnesk-rescue: cannot write " << options.tracePath << '\n';
        status = 1;
    }
    if (!problem.empty()) {
        std::cerr << "varnesk-rescue: " << problem << '\n';
        status = 1;
    }
    return status;
}
