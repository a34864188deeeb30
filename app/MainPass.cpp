#include "app/MainPass.h"

#include "app/DemoRecorder.h"
#include "app/FrontEnd.h"
#include "app/GameDriver.h"
#include "app/PassSource.h"
#include "app/PauseControl.h"
#include "app/ProgramState.h"
#include "app/TraceLine.h"
#include "display/Commands.h"
#include "display/FrameBuffer.h"
#include "display/PngWriter.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"

#include <ostream>

MainPass::MainPass(PassSource& source, FrontEnd& frontEnd, GameContext& context, GameDriver& driver,
                   ProgramState& state)
    : source_(source)
    , frontEnd_(frontEnd)
    , context_(context)
    , driver_(driver)
    , state_(state)
{
}

void MainPass::setScreenshot(std::optional<std::uint32_t> tick, const std::string& path)
{
    screenshotTick_ = tick;
    screenshotPath_ = path;
}

void MainPass::run()
{
    while (!frontEnd_.isClosed() && runPass()) {
    }
}

bool MainPass::runPass()
{
    if (pause_ != nullptr && pause_->isPaused()) {
        wasPaused_ = true;
        runPausedPass();
        return true;
    }
    if (wasPaused_) {
        // A replay's schedule on the real clock starts again where the pause ended.
        wasPaused_ = false;
        source_.resync();
    }
    if (!play()) {
        return false;
    }
    finish();
    return true;
}

bool MainPass::play()
{
    if (!source_.beginPass(pass_)) {
        return false;
    }
    driver_.tick();
    frontEnd_.present();
    const int command = frontEnd_.takeCommand();
    // A key script stands for a player at the keyboard: the menu, the panel and the dialogs
    // work as in a game played by hand. A recorded demo replays what they did instead.
    if (!source_.replaysDemo()) {
        doCommand(command);
    } else if (command == Command::kExit) {
        // A replay ends on the exit command, but its play time is not the user's.
        frontEnd_.quit(false);
    }
    handOverBestScore(driver_, state_, context_);
    if (source_.replaysDemo()) {
        replayEvents();
        clearDialogRequests();
    } else {
        runDialogs();
    }
    if (source_.keys().isHeld(Key::F1)) {
        driver_.newGameRequested = true;
    }
    return true;
}

void MainPass::finish()
{
    const std::string sounds = context_.sounds.takeLog();
    if (trace_ != nullptr) {
        *trace_ << traceLine(pass_, driver_, context_, sounds) << '\n';
    }
    if (screenshotTick_ && *screenshotTick_ == pass_ &&
        !writeFrameBufferPng(context_.window, screenshotPath_)) {
        screenshotProblem_ = "cannot write the screenshot " + screenshotPath_;
    }
    ++pass_;
}

void MainPass::runPausedPass()
{
    // Nothing here reads the game's keys or clock, so a demo taped meanwhile holds no trace
    // of the pause and replays as if it had never been.
    frontEnd_.present();
    const int command = frontEnd_.takeCommand();
    if (command == Command::kNewGame) {
        // The new game the player asked for starts at once.
        pause_->resume();
    }
    if (!source_.replaysDemo()) {
        doCommand(command);
        runDialogs();
    } else if (command == Command::kExit) {
        frontEnd_.quit(false);
    }
    if (pause_->isPaused()) {
        pause_->idle();
    }
}

void MainPass::doCommand(int command)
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
        state_.infoTextIndex = index;
        driver_.infoRequested = true;
        break;
    }
    case Command::kRegister:
        // Only a finished game or the title screen has a score to register.
        if (driver_.world().phase() == GamePhase::Title || driver_.gameOver) {
            driver_.registerRequested = true;
        }
        break;
    case Command::kSponsorPage:
        frontEnd_.openPage(WebPage::Sponsor);
        break;
    case Command::kServicePage:
        frontEnd_.openPage(WebPage::Service);
        break;
    case Command::kExit:
        frontEnd_.quit(true);
        break;
    default:
        break;
    }
}

void MainPass::runDialogs()
{
    // The prompt's "Ja/Yes" asks for the login dialog, which then follows in this pass.
    if (driver_.promptRequested) {
        const bool shown = frontEnd_.runSubmitPrompt(driver_.registerRequested);
        driver_.promptRequested = false;
        if (shown) {
            freezeAfterDialog();
        }
    }
    if (driver_.registerRequested) {
        if (state_.bestScore > 0) {
            const std::int32_t scoreBefore = driver_.world().score();
            const std::int32_t bestBefore = state_.bestScore;
            const bool shown = frontEnd_.runLoginDialog();
            DemoRecorder* recorder = source_.recorder();
            if (recorder != nullptr &&
                (driver_.world().score() != scoreBefore || state_.bestScore != bestBefore)) {
                recorder->event(DemoEvent::ScoreReset);
            }
            if (shown) {
                freezeAfterDialog();
            }
        }
        driver_.registerRequested = false;
    }
    if (driver_.infoRequested) {
        const bool shown = frontEnd_.runInfoDialog(state_.infoTextIndex);
        driver_.infoRequested = false;
        if (shown) {
            freezeAfterDialog();
        }
    }
}

void MainPass::clearDialogRequests()
{
    driver_.promptRequested = false;
    driver_.registerRequested = false;
    driver_.infoRequested = false;
}

void MainPass::replayEvents()
{
    const std::string_view events = source_.events();
    applyDemoEvents(events, driver_, state_);
    // The recorded game skipped the time of its dialog; a paced replay skips it too.
    if (events.find(static_cast<char>(DemoEvent::Resync)) != std::string_view::npos) {
        source_.resync();
    }
    if (DemoRecorder* recorder = source_.recorder()) {
        for (char c : events) {
            recorder->event(static_cast<DemoEvent>(c));
        }
    }
}

void MainPass::freezeAfterDialog()
{
    // The key that closed the dialog must not act in the game.
    driver_.world().freezeInput(kDialogFreezeTicks);
    if (DemoRecorder* recorder = source_.recorder()) {
        recorder->event(DemoEvent::Freeze);
    }
}

void MainPass::requestNewGame()
{
    driver_.newGameRequested = true;
    if (DemoRecorder* recorder = source_.recorder()) {
        recorder->event(DemoEvent::NewGame);
    }
}

void MainPass::resyncClock()
{
    if (DemoRecorder* recorder = source_.recorder()) {
        recorder->event(DemoEvent::Resync);
    }
    driver_.resyncClock();
    source_.resync();
}
