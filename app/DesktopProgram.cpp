#include "app/DesktopProgram.h"

#include "app/CommandLine.h"
#include "app/FileText.h"
#include "app/GameDriver.h"
#include "app/KeyScript.h"
#include "app/MainLoop.h"
#include "app/PassSource.h"
#include "app/ProgramState.h"
#include "app/QtKeyState.h"
#include "app/RecordedDemo.h"
#include "app/SettingsKey.h"
#include "app/SteadyClock.h"
#include "app/TraceLine.h"
#include "display/CommandTable.h"
#include "display/MainWindow.h"
#include "display/PanelButton.h"
#include "game/GameContext.h"
#include "online/QtMachineIdentity.h"
#include "online/SubmissionRecord.h"
#include "sound/OpenAlSoundDevice.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <optional>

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

OnlineSettings readOnlineSettings(const SettingsKey& settings)
{
    return onlineSettings([&settings](const QString& name) { return settings.readString(name); });
}

void createPanelButtons(MainWindow& window, const QString& webHostName)
{
    for (const PanelRow& row : panelRows(webHostName)) {
        window.addButton(new PanelButton(row.caption, row.command, 322, row.y, 101, row.height));
    }
}

int runDesktop(const CommandLineOptions& options)
{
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
    SettingsKey settings;
    settings.open();
    const MachineIdentity identity = startService(kGameId);
    OnlineSettings online = readOnlineSettings(settings);
    if (!options.scoreHost.empty()) {
        if (!isScoreHostSetting(QString::fromStdString(options.scoreHost))) {
            std::cerr << "varnesk-rescue: --score-host wants HOST[:PORT], not " << options.scoreHost
                      << '\n';
            return kUsageExitCode;
        }
        useScoreService(online, QString::fromStdString(options.scoreHost));
    }
    ProgramState state;
    const StartupSettings startup = readStartupSettings(settings, state);

    MainWindow window(QStringLiteral("Varnesk Rescue"));
    createPanelButtons(window, online.webHost);
    window.show();

    // Where the game's clock readings and keys come from: the real ones, a recorded demo or
    // a key script replayed at the real pace, and any of them taped while it is read.
    SteadyClock realClock;
    QtKeyState windowKeys(&window);
    std::unique_ptr<PassSource> chosen;
    if (isDemo) {
        chosen = std::make_unique<DemoSource>(demo, &realClock);
    } else if (!options.playdemoPath.empty()) {
        chosen = std::make_unique<ScriptSource>(script, &realClock);
    } else {
        chosen = std::make_unique<LiveSource>(realClock, windowKeys);
    }
    std::unique_ptr<RecordingSource> recording;
    if (recordFile.is_open()) {
        recording = std::make_unique<RecordingSource>(*chosen, recordFile);
    }
    PassSource& source = recording ? static_cast<PassSource&>(*recording) : *chosen;

    std::unique_ptr<SoundDevice> sound = createSoundDevice(!options.nosound);
    std::string problem;
    {
        GameContext context(source.clock(), source.keys(), *sound, window.frameBuffer());
        GameDriver driver(context);
        state.infoTextIndex = 0;
        MainLoop loop(window, context, driver, state, settings, source);
        loop.setTrace(trace.stream());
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
