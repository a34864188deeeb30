/*
 * Joins the main loop's pass to the window, the modal dialogs, the stored settings and the web
 * pages. The pass calls back into this object as its front end, and results return through the
 * driver, program state and game context that both of them share. The online settings stay at
 * their defaults until they are set, so that must happen before a login dialog is to use others.
 */
#include "app/MainLoop.h"

#include "app/GameDriver.h"
#include "app/PassSource.h"
#include "app/ProgramState.h"
#include "app/SettingsKey.h"
#include "display/MainWindow.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "online/InfoDialog.h"
#include "online/LoginDialog.h"
#include "online/OnlinePages.h"
#include "online/ScoreSubmitter.h"
#include "online/SubmitPrompt.h"

#include <QDesktopServices>

// The pass receives this object before its construction is finished, which works because the pass
// only stores the reference. Its constructor must not call the front end.
MainLoop::MainLoop(MainWindow& mainWindow, GameContext& gameContext, GameDriver& gameDriver,
                   ProgramState& programState, SettingsKey& settingsKey, PassSource& source)
    : window(mainWindow)
    , context(gameContext)
    , driver(gameDriver)
    , state(programState)
    , settings(settingsKey)
    , source_(source)
    , pass_(source, *this, gameContext, gameDriver, programState)
    , stall_(mainWindow)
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

// A demo's problem hides a screenshot's; the text is empty when there is neither.
std::string MainLoop::problem() const
{
    const std::string demoProblem = source_.problem();
    return demoProblem.empty() ? pass_.screenshotProblem() : demoProblem;
}

void MainLoop::present()
{
    window.present();
    // No pass runs under an open menu or while the window moves; the game catches up after.
    stall_.waitWhileStalled([this] { return window.isClosed(); });
}

int MainLoop::takeCommand()
{
    return window.takeCommand();
}

bool MainLoop::isClosed() const
{
    return window.isClosed();
}

void MainLoop::quit(bool storePlayTime)
{
    // Only leaving by the menu adds this run's play to the stored time.
    if (storePlayTime) {
        // The stored time is the base and stays unchanged here: 600 stored and 50 played writes
        // 650.
        settings.writeDword("time", state.storedPlayTime + context.totalPlayTime);
    }
    window.shutdown();
}

void MainLoop::openPage(WebPage page)
{
    openWebPage(redirectPage(online_, page == WebPage::Sponsor ? "varnesk" : "Kelvara"));
}

void MainLoop::setOnline(const OnlineSettings& online, const MachineIdentity& identity,
                         const QString& lastLogin)
{
    online_ = online;
    identity_ = identity;
    // The cut counts UTF-16 units before the conversion to UTF-8, so "å" counts as one though it
    // becomes two bytes.
    record_.login = lastLogin.left(SubmissionRecord::kMaxLoginLength).toStdString();
}

// The flag is the driver's own request, passed by reference. Returning true reports a dialog as
// shown, which makes the pass freeze the game's input for a while.
bool MainLoop::runSubmitPrompt(bool& registerRequested)
{
    ::runSubmitPrompt(&window, registerRequested);
    return true;
}

bool MainLoop::runLoginDialog()
{
    LoginContext login(record_);
    // The best score is fetched through a call because a reset can change it while the dialog is
    // open; the times below are copied once.
    login.bestScore = [this] { return state.bestScore; };
    login.resetScores = [this] {
        // Both scores are cleared together. The pass compares them with their values from before
        // the dialog to decide whether a demo being recorded gets a reset event.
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

bool MainLoop::runInfoDialog(int textIndex)
{
    // The callback leads to the pass, which also records the skip in a demo being taped and
    // restarts a paced source.
    InfoDialog dialog(
        textIndex, [this] { resyncClock(); }, &window, online_.webHost);
    dialog.exec();
    return true;
}

void MainLoop::openWebPage(const QUrl& address)
{
    // The browser opens the page; whether it could is not the game's concern.
    QDesktopServices::openUrl(address);
}
