#pragma once
// The window as the front end of the main loop's pass: it presents the frame, hands over
// the command of its menu or panel, opens the dialogs and the service's pages, and ends the
// run when the window is closed or the menu says so. The loop owns the pass and runs it
// until then; where the keys and the clock come from is the source's business.

#include "app/FrontEnd.h"
#include "app/MainPass.h"
#include "display/WindowStall.h"
#include "online/MachineIdentity.h"
#include "online/OnlineSettings.h"
#include "online/SubmissionRecord.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class GameDriver;
class MainWindow;
class PassSource;
class PauseControl;
class SettingsKey;
struct GameContext;
struct ProgramState;

class MainLoop : public FrontEnd
{
public:
    MainLoop(MainWindow& window, GameContext& context, GameDriver& driver, ProgramState& state,
             SettingsKey& settings, PassSource& source);
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;
    ~MainLoop() override;

    // On a first run the rules open in the first pass, and the settings already say they
    // were shown when they open.
    void requestRulesOnFirstRun(bool firstRun);

    void setTrace(std::ostream* trace) { pass_.setTrace(trace); }
    void setScreenshot(std::optional<std::uint32_t> tick, const std::string& path)
    {
        pass_.setScreenshot(tick, path);
    }
    void setPause(PauseControl* pause) { pass_.setPause(pause); }
    // The score service of this run: its hosts, this computer's identity, and the login of
    // the last registration, which the login dialog offers first.
    void setOnline(const OnlineSettings& online, const MachineIdentity& identity,
                   const QString& lastLogin);

    // Passes until the window is closed or the source ends.
    void run() { pass_.run(); }
    // One pass; the loop tests the window's closed flag before each.
    void runPass() { pass_.runPass(); }
    // Set when a screenshot could not be written or a demo went out of step.
    std::string problem() const;

    // Tells the game to skip the time spent in a dialog instead of catching it up.
    void resyncClock() { pass_.resyncClock(); }

    void present() override;
    int takeCommand() override;
    bool isClosed() const override;
    void quit(bool storePlayTime) override;
    void openPage(WebPage page) override;

protected:
    bool runSubmitPrompt(bool& registerRequested) override;
    bool runLoginDialog() override;
    bool runInfoDialog(int textIndex) override;
    virtual void openWebPage(const QUrl& address);

    MainWindow& window;
    GameContext& context;
    GameDriver& driver;
    ProgramState& state;
    SettingsKey& settings;

private:
    PassSource& source_;
    MainPass pass_;
    WindowStall stall_;
    OnlineSettings online_ = defaultOnlineSettings();
    MachineIdentity identity_;
    // Keeps the typed login and password between the attempts of one run, never longer.
    SubmissionRecord record_;
};
