#include "app/MainLoop.h"

#include "app/CommandLine.h"
#include "app/DesktopControls.h"
#include "app/FileText.h"
#include "app/GameDriver.h"
#include "app/GamepadSource.h"
#include "app/KeyScript.h"
#include "app/MergedKeys.h"
#include "app/PauseControl.h"
#include "app/PauseSwitch.h"
#include "app/QtKeyState.h"
#include "app/RecordedDemo.h"
#include "app/SettingsFolder.h"
#include "app/SettingsKey.h"
#include "app/SteadyClock.h"
#include "app/TraceLine.h"
#include "devices/ScriptedKeys.h"
#include "display/MainWindow.h"
#include "display/PanelButton.h"
#include "display/PngWriter.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "gfx/Surface.h"
#include "online/InfoDialog.h"
#include "online/LoginDialog.h"
#include "online/OnlinePages.h"
#include "online/QtMachineIdentity.h"
#include "online/ScoreSubmitter.h"
#include "online/SubmitPrompt.h"
#include "sound/OpenAlSoundDevice.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include <QDesktopServices>

namespace {

// A key script played in the window: the clock the headless run would see, moved by each
// wait, while the waits really pass so the game runs at its normal speed.
class PacedVirtualClock : public Clock
{
public:
    PacedVirtualClock(std::uint32_t start, Clock& pacing)
        : time_(start)
        , pacing_(pacing)
    {
    }
    std::uint32_t now() override { return time_; }
    void sleep(std::uint32_t ms) override
    {
        time_ += ms;
        pacing_.sleep(ms);
    }

private:
    std::uint32_t time_;
    Clock& pacing_;
};

} // namespace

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
    struct Row
    {
        QString caption;
        int command;
        int y;
        int height;
    };
    const Row rows[] = {
        {"Spelregler", Command::kRules, 2, 30},
        {QString::fromUtf8("Tävlingsregler"), Command::kCompetitionRules, 32, 30},
        {QStringLiteral("Om " VARNESK_SERVICE_NAME), Command::kAboutSwedish, 62, 30},
        {"Registrera\nhigh-score", Command::kRegister, 92, 40},
        {webHostName, Command::kServicePage, 132, 30},
        {QStringLiteral(VARNESK_SPONSOR_NAME), Command::kSponsorPage, 162, 30},
        // A blank filler down to the bottom edge; its command 0 does nothing.
        {"", 0, 192, 207},
    };
    for (const Row& row : rows) {
        window.addButton(new PanelButton(row.caption, row.command, 322, row.y, 101, row.height));
    }
}

MainLoop::MainLoop(MainWindow& mainWindow, GameContext& gameContext, GameDriver& gameDriver,
                   ProgramState& programState, SettingsKey& settingsKey, KeySource& keys)
    : window(mainWindow)
    , context(gameContext)
    , driver(gameDriver)
    , state(programState)
    , settings(settingsKey)
    , keys_(keys)
{
}

MainLoop::~MainLoop() = default;

void MainLoop::requestRulesOnFirstRun(bool firstRun)
{
    if (firstRun) {
        driver.infoRequested = true;
        settings.writeDword("hasDisplayedInstructions", 1);
    }
}

void MainLoop::setKeyScript(const KeyScript* script, ScriptedKeys* keys)
{
    script_ = script;
    scriptKeys_ = keys;
}

void MainLoop::setScreenshot(std::optional<std::uint32_t> tick, const std::string& path)
{
    screenshotTick_ = tick;
    screenshotPath_ = path;
}

void MainLoop::run()
{
    while (!window.isClosed()) {
        runPass();
    }
}

void MainLoop::runPass()
{
    if (pause_ != nullptr && pause_->isPaused()) {
        runPausedPass();
        return;
    }
    if (player_ != nullptr && !player_->beginPass()) {
        problem_ = player_->problem();
        window.shutdown();
        return;
    }
    if (script_ != nullptr) {
        if (passCount_ >= script_->endTick) {
            window.shutdown();
            return;
        }
        scriptKeys_->setHeld(script_->keysAt(passCount_));
    }
    if (recorder_ != nullptr) {
        recorder_->beginPass();
    }
    driver.tick();
    window.present();
    const int command = window.takeCommand();
    // A key script stands for a player at the keyboard: the menu, the panel and the dialogs
    // work as in a game played by hand. A recorded demo replays what they did instead.
    if (player_ == nullptr) {
        doCommand(command);
    } else if (command == Command::kExit) {
        // A replay ends on the exit command, but its play time is not the user's.
        window.shutdown();
    }
    handOverBestScore(driver, state, context);
    if (player_ != nullptr) {
        applyDemoEvents(player_->events(), driver, state);
        clearDialogRequests();
    } else {
        runDialogs();
    }
    if (keys_.isHeld(Key::F1)) {
        driver.newGameRequested = true;
    }
    writeTraceAndScreenshot();
    ++passCount_;
}

void MainLoop::runPausedPass()
{
    // A paused pass reads neither keys nor the game's clock, so a recorded demo holds no
    // trace of it and replays as if the pause had never been.
    window.present();
    const int command = window.takeCommand();
    if (command == Command::kNewGame) {
        // The new game the player asked for starts at once.
        pause_->resume();
    }
    if (player_ == nullptr) {
        doCommand(command);
        runDialogs();
    } else if (command == Command::kExit) {
        window.shutdown();
    }
    if (pause_->isPaused()) {
        pause_->idle();
    }
}

void MainLoop::doCommand(int command)
{
    switch (command) {
    case Command::kNewGame:
        requestNewGame();
        break;
    case Command::kRules:
    case Command::kCompetitionRules:
    case Command::kAboutSwedish:
    case Command::kHowToPlay:
    case Command::kAboutEnglish: {
        const int index = command == Command::kRules              ? 0
                          : command == Command::kCompetitionRules ? 1
                          : command == Command::kAboutSwedish     ? 2
                          : command == Command::kAboutEnglish     ? 3
                                                                  : 4;
        state.infoTextIndex = index;
        driver.infoRequested = true;
        break;
    }
    case Command::kRegister:
        // Only a finished game or the title screen has a score to register.
        if (driver.world().phase() == GamePhase::Title || driver.gameOver) {
            driver.registerRequested = true;
        }
        break;
    case Command::kSponsorPage:
        openWebPage(redirectPage(online_, "varnesk"));
        break;
    case Command::kServicePage:
        openWebPage(redirectPage(online_, "Kelvara"));
        break;
    case Command::kExit:
        // Only leaving by the menu adds this run's play to the stored time.
        settings.writeDword("time", state.storedPlayTime + context.totalPlayTime);
        window.shutdown();
        break;
    default:
        break;
    }
}

void MainLoop::runDialogs()
{
    // The prompt's "Ja/Yes" asks for the login dialog, which then follows in this pass.
    if (driver.promptRequested) {
        const bool shown = runSubmitPrompt();
        driver.promptRequested = false;
        if (shown) {
            freezeAfterDialog();
        }
    }
    if (driver.registerRequested) {
        if (state.bestScore > 0) {
            const std::int32_t scoreBefore = driver.world().score();
            const std::int32_t bestBefore = state.bestScore;
            const bool shown = runLoginDialog();
            if (recorder_ != nullptr &&
                (driver.world().score() != scoreBefore || state.bestScore != bestBefore)) {
                recorder_->event(DemoEvent::ScoreReset);
            }
            if (shown) {
                freezeAfterDialog();
            }
        }
        driver.registerRequested = false;
    }
    if (driver.infoRequested) {
        runInfoDialog(state.infoTextIndex);
        driver.infoRequested = false;
        freezeAfterDialog();
    }
}

void MainLoop::clearDialogRequests()
{
    driver.promptRequested = false;
    driver.registerRequested = false;
    driver.infoRequested = false;
}

void MainLoop::freezeAfterDialog()
{
    // The key that closed the dialog must not act in the game.
    driver.world().freezeInput(kDialogFreezeTicks);
    if (recorder_ != nullptr) {
        recorder_->event(DemoEvent::Freeze);
    }
}

void MainLoop::requestNewGame()
{
    driver.newGameRequested = true;
    if (recorder_ != nullptr) {
        recorder_->event(DemoEvent::NewGame);
    }
}

void MainLoop::resyncClock()
{
    if (recorder_ != nullptr) {
        recorder_->event(DemoEvent::Resync);
    }
    driver.resyncClock();
}

void MainLoop::writeTraceAndScreenshot()
{
    const std::string sounds = context.sounds.takeLog();
    if (trace_ != nullptr) {
        *trace_ << traceLine(passCount_, driver, context, sounds) << '\n';
    }
    if (screenshotTick_ && *screenshotTick_ == passCount_ &&
        !writeFrameBufferPng(window.frameBuffer(), screenshotPath_)) {
        problem_ = "cannot write the screenshot " + screenshotPath_;
    }
}

void MainLoop::setOnline(const OnlineSettings& online, const MachineIdentity& identity,
                         const QString& lastLogin)
{
    online_ = online;
    identity_ = identity;
    record_.login = lastLogin.left(SubmissionRecord::kMaxLoginLength).toStdString();
}

bool MainLoop::runSubmitPrompt()
{
    // "Ja/Yes" asks for the login dialog, which the same pass opens next.
    ::runSubmitPrompt(&window, driver.registerRequested);
    return true;
}

bool MainLoop::runLoginDialog()
{
    LoginContext login(record_);
    login.bestScore = [this] { return state.bestScore; };
    login.resetScores = [this] {
        state.bestScore = 0;
        driver.world().resetScore();
    };
    login.bestScoreTime = state.bestScoreTime;
    login.storedPlayTime = state.storedPlayTime;
    login.totalPlayTime = context.totalPlayTime;
    login.resyncClock = [this] { resyncClock(); };
    login.storeLastLogin = [this](const QString& name) {
        return settings.writeString("lastLogin", name);
    };
    login.openUrl = [this](const QUrl& address) { openWebPage(address); };
    login.settings = online_;
    login.submit = networkSubmitter(programSubmitSetup(online_, identity_));
    ::runLoginDialog(&window, login);
    return true;
}

void MainLoop::runInfoDialog(int textIndex)
{
    InfoDialog dialog(
        textIndex, [this] { resyncClock(); }, &window, online_.webHost);
    dialog.exec();
}

void MainLoop::openWebPage(const QUrl& address)
{
    // The browser opens the page; whether it could is not the game's concern.
    QDesktopServices::openUrl(address);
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
    const QString configRoot = userConfigRoot();
    if (!moveToOneFolder(configRoot)) {
        std::cerr << "varnesk-rescue: cannot move the machine identifier into "
                  << identityFilePath(configRoot).toStdString() << "; it stays where it is\n";
    }
    SettingsKey settings;
    settings.open();
    const MachineIdentity identity = startService(kGameId, identityFileToUse(configRoot));
    const OnlineSettings online = readOnlineSettings(settings);
    ProgramState state;
    const StartupSettings startup = readStartupSettings(settings, state);

    MainWindow window(QStringLiteral("Varnesk Rescue"));
    createPanelButtons(window, online.webHost);
    window.show();

    // Where the game's clock readings and keys come from: the real ones, taped while they
    // are read when recording, or those of the demo or key script being replayed.
    SteadyClock realClock;
    PauseControl pauseClock(realClock);
    QtKeyState windowKeys(&window);
    // A gamepad's buttons enter the game as the keys they stand for, so a demo or a trace
    // holds a gamepad game as it would a keyboard one.
    GamepadSource gamepad;
    gamepad.accepting = [&window] { return window.isActiveWindow(); };
    MergedKeys playerKeys(windowKeys, gamepad);
    Clock* clock = &pauseClock;
    KeySource* keys = &playerKeys;
    std::unique_ptr<DemoRecorder> recorder;
    std::unique_ptr<RecordingClock> recordingClock;
    std::unique_ptr<RecordingKeySource> recordingKeys;
    std::unique_ptr<DemoPlayer> player;
    std::unique_ptr<PacedVirtualClock> scriptClock;
    ScriptedKeys scriptKeys;
    if (recordFile.is_open()) {
        recorder = std::make_unique<DemoRecorder>(recordFile);
        // The demo holds the clock as the game read it, the paused time left out.
        recordingClock = std::make_unique<RecordingClock>(pauseClock, *recorder);
        recordingKeys = std::make_unique<RecordingKeySource>(playerKeys, *recorder);
        clock = recordingClock.get();
        keys = recordingKeys.get();
    } else if (isDemo) {
        player = std::make_unique<DemoPlayer>(demo, &realClock);
        clock = &player->clock();
        keys = &player->keys();
    } else if (!options.playdemoPath.empty()) {
        scriptClock = std::make_unique<PacedVirtualClock>(script.clock, realClock);
        clock = scriptClock.get();
        keys = &scriptKeys;
    }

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
    controls.pauseSwitch().releaseKeys = [&windowKeys, &gamepad] {
        windowKeys.releaseAll();
        gamepad.releaseAll();
    };
    if (player || scriptClock) {
        // A replay runs on whether or not anyone watches; P still pauses it.
        pauseClock.pausesWhenInactive = false;
    }
    std::string problem;
    {
        GameContext context(*clock, *keys, *sound, window.frameBuffer());
        GameDriver driver(context);
        state.infoTextIndex = 0;
        MainLoop loop(window, context, driver, state, settings, *keys);
        loop.setRecorder(recorder.get());
        loop.setPlayer(player.get());
        if (scriptClock) {
            loop.setKeyScript(&script, &scriptKeys);
        }
        loop.setTrace(trace.stream());
        loop.setPause(&pauseClock);
        loop.setScreenshot(options.screenshotTick, options.screenshotPath);
        loop.setOnline(online, identity, startup.lastLogin);
        if (!player && !scriptClock) {
            loop.requestRulesOnFirstRun(startup.firstRun);
        }
        loop.run();
        problem = loop.problem();
        if (recorder) {
            recorder->finish();
        }
        window.hide();
    }
    int status = 0;
    if (recorder && !recorder->good()) {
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
