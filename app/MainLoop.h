#pragma once
// The desktop program: the start-up that assembles settings, window, panel and game, and the
// main loop that drives them, one pass per tick: the tick, the presentation, the command of
// the menu or panel, the best-score handover, the dialogs that were asked for, and F1. The
// program entry runs it; the loop ends when the window is closed.

#include "app/ProgramState.h"
#include "online/MachineIdentity.h"
#include "online/OnlineSettings.h"
#include "online/SubmissionRecord.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class DemoPlayer;
class DemoRecorder;
class GameDriver;
class KeySource;
class MainWindow;
class PauseControl;
class ScriptedKeys;
class SettingsKey;
struct CommandLineOptions;
struct GameContext;
struct KeyScript;

namespace Command {
inline constexpr int kNewGame = 40001;
inline constexpr int kRules = 40002;
inline constexpr int kExit = 40003;
inline constexpr int kCompetitionRules = 40004;
inline constexpr int kAboutSwedish = 40005;
inline constexpr int kRegister = 40006;
inline constexpr int kSponsorPage = 40008;
inline constexpr int kServicePage = 40009;
inline constexpr int kHowToPlay = 40011;
inline constexpr int kAboutEnglish = 40012;
} // namespace Command

// What the settings give a run before the window opens.
struct StartupSettings
{
    // The login of the last registration, at most as long as a login; empty when none.
    QString lastLogin;
    bool firstRun = true;
};

// Reads the stored play time into the state, the last login and whether the rules were
// ever shown. An unreadable store gives a first run.
StartupSettings readStartupSettings(const SettingsKey& settings, ProgramState& state);

// Where the online service lives: the build's hosts and key, unless the user's settings
// name others ("webHost", "redirectHost", "scoreHost", "fieldKey").
OnlineSettings readOnlineSettings(const SettingsKey& settings);

// The seven buttons right of the playfield; the fifth shows the web site without scheme.
void createPanelButtons(MainWindow& window, const QString& webHost);

class MainLoop
{
public:
    MainLoop(MainWindow& window, GameContext& context, GameDriver& driver, ProgramState& state,
             SettingsKey& settings, KeySource& keys);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    virtual ~MainLoop();

    // On a first run the rules open in the first pass, and the settings already say they
    // were shown when they open.
    void requestRulesOnFirstRun(bool firstRun);

    // Records the game as a demo while it is played.
    void setRecorder(DemoRecorder* recorder) { recorder_ = recorder; }
    // Replays a demo: commands and dialogs give way to what the demo holds, and the loop
    // ends with the demo.
    void setPlayer(DemoPlayer* player) { player_ = player; }
    // Replays a key script: its keys tick by tick, for as many ticks as it says.
    void setKeyScript(const KeyScript* script, ScriptedKeys* keys);
    void setTrace(std::ostream* trace) { trace_ = trace; }
    // While this says paused, a pass only presents the frame and answers the menu: the game
    // does not tick and reads no key.
    void setPause(PauseControl* pause) { pause_ = pause; }
    void setScreenshot(std::optional<std::uint32_t> tick, const std::string& path);
    // The score service of this run: its hosts, this computer's identity, and the login of
    // the last registration, which the login dialog offers first.
    void setOnline(const OnlineSettings& online, const MachineIdentity& identity,
                   const QString& lastLogin);

    void run();
    // One pass; the loop tests the window's closed flag before each.
    void runPass();
    // Set when a screenshot could not be written or a demo went out of step.
    const std::string& problem() const { return problem_; }

    // Tells the game to skip the time spent in a dialog instead of catching it up.
    void resyncClock();

protected:
    // The dialogs, each opened modally when its request is set. The submit prompt and the
    // login dialog come with the online service; until then their requests are only
    // cleared.
    // Each returns whether a dialog was shown; only a shown dialog is followed by a freeze.
    virtual bool runSubmitPrompt();
    virtual bool runLoginDialog();
    virtual void runInfoDialog(int textIndex);
    virtual void openWebPage(const QUrl& address);

    MainWindow& window;
    GameContext& context;
    GameDriver& driver;
    ProgramState& state;
    SettingsKey& settings;

private:
    void runPausedPass();
    void doCommand(int command);
    void runDialogs();
    void clearDialogRequests();
    void freezeAfterDialog();
    void requestNewGame();
    void writeTraceAndScreenshot();

    KeySource& keys_;
    DemoRecorder* recorder_ = nullptr;
    DemoPlayer* player_ = nullptr;
    const KeyScript* script_ = nullptr;
    ScriptedKeys* scriptKeys_ = nullptr;
    PauseControl* pause_ = nullptr;
    std::ostream* trace_ = nullptr;
    std::optional<std::uint32_t> screenshotTick_;
    std::string screenshotPath_;
    std::uint32_t passCount_ = 0;
    std::string problem_;
    OnlineSettings online_ = defaultOnlineSettings();
    MachineIdentity identity_;
    // Keeps the typed login and password between the attempts of one run, never longer.
    SubmissionRecord record_;
};

// Start-up, main loop and end of the desktop program. Needs the QApplication.
int runDesktop(const CommandLineOptions& options);
