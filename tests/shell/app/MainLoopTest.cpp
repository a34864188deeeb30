#include "app/MainLoop.h"

#include "app/DesktopProgram.h"

#include "app/GameDriver.h"
#include "app/GamepadSource.h"
#include "app/HeadlessRun.h"
#include "app/KeyScript.h"
#include "app/MergedKeys.h"
#include "app/PassSource.h"
#include "app/PauseControl.h"
#include "app/ProgramState.h"
#include "app/RecordedDemo.h"
#include "app/SettingsKey.h"
#include "devices/ScriptedKeys.h"
#include "devices/VirtualClock.h"
#include "display/Commands.h"
#include "display/MainWindow.h"
#include "game/GameContext.h"
#include "game/GameWorld.h"
#include "sound/SoundDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <sstream>
#include <vector>

#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <QTimer>
#include <SDL.h>

namespace {

// A real clock's habits: every reading may be a little later than the last.
class WanderingClock : public Clock
{
public:
    // Each seventh reading jumps 3 ms, so two readings in the same pass can differ. The jumps
    // depend only on the number of readings, which keeps the runs repeatable.
    std::uint32_t now() override
    {
        reads += 1;
        time += reads % 7 == 0 ? 3 : 0;
        return time;
    }
    // Sleeps 2 ms too long whenever the count of readings divides by 5, as a real sleep may
    // overrun.
    void sleep(std::uint32_t ms) override { time += ms + (reads % 5 == 0 ? 2 : 0); }

    std::uint32_t time = 4000000000u; // wraps during the run
    std::uint32_t reads = 0;
};

// The main loop with its dialogs and web pages noted instead of shown.
class NotingLoop : public MainLoop
{
public:
    using MainLoop::MainLoop;

    std::vector<int> infoDialogs;
    // The stored mark as it stood when each dialog opened, which shows whether it was written
    // before the dialog or only after it.
    std::vector<std::uint32_t> instructionsSettingAtOpen;
    std::vector<QString> pages;
    int loginDialogs = 0;
    int presents = 0;
    // While this is null, dialogs take no time at all.
    WanderingClock* dialogClock = nullptr;

    // Counts and then presents as usual, so tests can see how far the loop has come without
    // changing it.
    void present() override
    {
        presents += 1;
        MainLoop::present();
    }

protected:
    bool runInfoDialog(int textIndex) override
    {
        infoDialogs.push_back(textIndex);
        instructionsSettingAtOpen.push_back(settings.readDword("hasDisplayedInstructions"));
        if (dialogClock != nullptr) {
            dialogClock->time += 5000; // the user reads for five seconds
        }
        // The clock is resynced after the reading time has been added, as closing the real dialog
        // with OK does; the other way round the game would see the five seconds.
        resyncClock();
        return true;
    }
    bool runLoginDialog() override
    {
        loginDialogs += 1;
        return true;
    }
    void openWebPage(const QUrl& address) override { pages.push_back(address.toString()); }
};

// Each member uses only those declared above it, so the order matters both for building and for
// taking down. The game itself does not exist until start(), which leaves a test time to prepare
// the settings or a source of its own.
class DesktopLoop : public ::testing::Test
{
protected:
    DesktopLoop() { settings.openFile(dir.filePath("VarneskRescue.ini")); }

    // Builds the game on the given source; the settings are read first, as at start.
    void start(PassSource& source)
    {
        // Fills the program state from the settings before the loop is built on it. The source has
        // to live for as long as passes are run.
        startup = readStartupSettings(settings, state);
        context = std::make_unique<GameContext>(source.clock(), source.keys(), sound,
                                                window.frameBuffer());
        driver = std::make_unique<GameDriver>(*context);
        loop = std::make_unique<NotingLoop>(window, *context, *driver, state, settings, source);
    }
    void start() { start(live); }

    GamePhase phase() { return driver->world().phase(); }

    QTemporaryDir dir;
    SettingsKey settings;
    MainWindow window;
    WanderingClock clock;
    ScriptedKeys keys;
    LiveSource live{clock, keys};
    SoundDevice sound;
    ProgramState state;
    StartupSettings startup;
    std::unique_ptr<GameContext> context;
    std::unique_ptr<GameDriver> driver;
    std::unique_ptr<NotingLoop> loop;
};

TEST_F(DesktopLoop, FirstRunShowsTheRulesInTheFirstPassWithTheSettingAlreadyWritten)
{
    start();
    ASSERT_TRUE(startup.firstRun);
    // Only asks for the rules; the dialog opens in the pass that follows.
    loop->requestRulesOnFirstRun(startup.firstRun);
    loop->runPass();
    ASSERT_EQ(loop->infoDialogs, std::vector<int>{0});
    // The mark is already 1 while the rules are open, so a program ended during the dialog does
    // not show them again.
    EXPECT_EQ(loop->instructionsSettingAtOpen, std::vector<std::uint32_t>{1});
    EXPECT_EQ(driver->world().freezeTicks, kDialogFreezeTicks);
    // The request is used up by the first pass, so the count stays at 1.
    loop->runPass();
    EXPECT_EQ(loop->infoDialogs.size(), 1u);

    // A second key on the same file plays the part of the next run, with a program state of its
    // own.
    SettingsKey nextRun;
    nextRun.openFile(dir.filePath("VarneskRescue.ini"));
    ProgramState nextState;
    EXPECT_FALSE(readStartupSettings(nextRun, nextState).firstRun);
}

// The game stands still under an open menu, and the loop goes on once it closes.
TEST_F(DesktopLoop, NoPassRunsWhileTheMenuIsOpen)
{
    start();
    window.show();
    QMenu* games = window.menuBar()->actions().value(0)->menu();
    ASSERT_NE(games, nullptr);
    int presentsAtOpen = -1;
    int presentsWhileOpen = -1;
    int presentsAtClose = -1;
    // These timers fire inside run(): the menu opens at once, closes after 300 ms, and the window
    // closes after 400 ms, which ends the loop.
    QTimer::singleShot(0, &window, [&] {
        games->popup(window.mapToGlobal(QPoint(0, 0)));
        presentsAtOpen = loop->presents;
    });
    QTimer::singleShot(300, &window, [&] {
        presentsWhileOpen = loop->presents;
        // The count is taken again right after closing, so passes that run later can be told from
        // ones that ran under the menu.
        games->close();
        presentsAtClose = loop->presents;
    });
    QTimer::singleShot(400, &window, [&] { window.close(); });
    loop->run();
    EXPECT_GE(presentsAtOpen, 1);
    EXPECT_EQ(presentsWhileOpen, presentsAtOpen);
    EXPECT_EQ(presentsAtClose, presentsAtOpen);
    // In the 100 ms between closing the menu and closing the window the loop has to get at least
    // one more pass done.
    EXPECT_GT(loop->presents, presentsAtClose);
}

TEST_F(DesktopLoop, ExitCommandAddsThePlayTimeToTheStoredTime)
{
    // Stored before start(), because the old time is read there and the sum is made from that
    // copy.
    ASSERT_TRUE(settings.writeDword("time", 0xFFFFFFF0u));
    start();
    EXPECT_EQ(state.storedPlayTime, 0xFFFFFFF0u);
    context->totalPlayTime = 90000;
    window.setCommand(Command::kExit);
    loop->runPass();
    EXPECT_TRUE(window.isClosed());
    // The sum wraps like the 32-bit value it is.
    EXPECT_EQ(settings.readDword("time"), static_cast<std::uint32_t>(0xFFFFFFF0u + 90000u));
}

TEST_F(DesktopLoop, CloseBoxEndsTheLoopWithoutStoringTheTime)
{
    ASSERT_TRUE(settings.writeDword("time", 1234));
    start();
    // Play time that would be added by the Exit command; closing the window has to leave the
    // stored 1234 alone.
    context->totalPlayTime = 90000;
    window.show();
    window.close();
    EXPECT_TRUE(window.isClosed());
    loop->run(); // tests the flag before the pass: nothing runs
    EXPECT_EQ(settings.readDword("time"), 1234u);
}

TEST_F(DesktopLoop, CommandsOpenTheirTextsAndPages)
{
    start();
    const struct
    {
        int command;
        int infoIndex; // -1: no dialog
        // Null means that no page opens. The last two rows, the spacer and 0, have to do nothing
        // at all.
        const char* page;
    } cases[] = {
        {Command::kRules, 0, nullptr},
        {Command::kCompetitionRules, 1, nullptr},
        {Command::kAboutSwedish, 2, nullptr},
        {Command::kAboutEnglish, 3, nullptr},
        {Command::kHowToPlay, 4, nullptr},
        {Command::kSponsorPage, -1,
         "http://" VARNESK_REDIRECT_HOST "/redirect.asp?gameid=17&button=varnesk"},
        {Command::kServicePage, -1,
         "http://" VARNESK_REDIRECT_HOST "/redirect.asp?gameid=17&button=Kelvara"},
        {MainWindow::kSpacerCommand, -1, nullptr},
        {0, -1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The lists are emptied for each command, so comparing them whole also shows that nothing
        // else was opened.
        loop->infoDialogs.clear();
        loop->pages.clear();
        window.setCommand(c.command);
        loop->runPass();
        EXPECT_EQ(loop->infoDialogs,
                  c.infoIndex < 0 ? std::vector<int>{} : std::vector<int>{c.infoIndex});
        EXPECT_EQ(loop->pages, c.page ? std::vector<QString>{c.page} : std::vector<QString>{});
        EXPECT_FALSE(window.isClosed());
    }
    // Tried apart from the table, since it opens nothing and only leaves a request with the
    // driver.
    window.setCommand(Command::kNewGame);
    loop->runPass();
    EXPECT_TRUE(driver->newGameRequested);
}

TEST_F(DesktopLoop, RegistrationOnlyFromTheTitleOrAFinishedGameWithAScore)
{
    start();
    window.setCommand(Command::kRegister);
    loop->runPass();
    EXPECT_EQ(loop->loginDialogs, 0) << "no best score yet";
    // The same command in the same phase now works, so the best score alone made the difference.
    state.bestScore = 80;
    window.setCommand(Command::kRegister);
    loop->runPass();
    EXPECT_EQ(loop->loginDialogs, 1);
    // The request is taken back once it is handled; otherwise the next pass would open the dialog
    // again.
    EXPECT_FALSE(driver->registerRequested);

    // Space is down in even passes and up in odd ones, so a screen that waits for a fresh press
    // gets one every second pass. The limit of 200 keeps a game that never starts from hanging the
    // test.
    for (int i = 0; i < 200 && phase() != GamePhase::Playing; ++i) {
        keys.setHeld(i % 2 == 0 ? keyBit(Key::Space) : 0);
        loop->runPass();
    }
    ASSERT_EQ(phase(), GamePhase::Playing);
    // The score is still 80 here, so it is the phase that turns the command down.
    window.setCommand(Command::kRegister);
    loop->runPass();
    EXPECT_EQ(loop->loginDialogs, 1) << "ignored during a game";
}

// Kept on purpose: the game skips the time of a dialog, but the crossing timer does not.
TEST_F(DesktopLoop, CrossingTimerRunsOnThroughADialog)
{
    start();
    for (int i = 0; i < 200 && phase() != GamePhase::Playing; ++i) {
        keys.setHeld(i % 2 == 0 ? keyBit(Key::Space) : 0);
        loop->runPass();
    }
    // Space may still be down from the loop above, and no key should act on the game from here on.
    keys.setHeld(0);
    ASSERT_EQ(phase(), GamePhase::Playing);
    loop->runPass();
    const std::int32_t before = context->timer.remaining();
    // Set only now, so that the one dialog opened below takes five seconds and nothing before it
    // does.
    loop->dialogClock = &clock;
    window.setCommand(Command::kRules);
    loop->runPass();
    ASSERT_EQ(loop->infoDialogs.size(), 1u);
    // The game stands frozen for kDialogFreezeTicks after a dialog; two more passes make sure that
    // it is running again before the timer is read.
    for (int i = 0; i < kDialogFreezeTicks + 2; ++i) {
        loop->runPass();
    }
    // Five seconds are 27 steps of 180 ms; the passes themselves take well under one.
    EXPECT_LE(context->timer.remaining(), before - 27);
}

TEST_F(DesktopLoop, HeldF1AsksForANewGameEveryPass)
{
    start();
    // The key is never let go between the two passes, and the request has to be there after each
    // of them.
    keys.setHeld(keyBit(Key::F1));
    loop->runPass();
    EXPECT_TRUE(driver->newGameRequested);
    loop->runPass();
    EXPECT_TRUE(driver->newGameRequested);
}

TEST_F(DesktopLoop, RecordedGameReplaysWithoutAWindowToTheSameTrace)
{
    std::ostringstream demoText;
    RecordingSource recording(live, demoText);
    // The game is built on the recorder, so the clock readings and keys it gets pass through the
    // demo as well.
    start(recording);
    // The dialogs take time on the clock, so the replay also has to follow the jumps they leave
    // behind.
    loop->dialogClock = &clock;
    std::ostringstream trace;
    loop->setTrace(&trace);
    loop->requestRulesOnFirstRun(startup.firstRun);

    // From the given pass on, these keys are held and no others. The command is sent once, and 0
    // sends none.
    struct Step
    {
        std::uint32_t pass;
        std::uint32_t keys;
        int command;
    };
    const Step steps[] = {
        {5, keyBit(Key::Space), 0},   {6, 0, 0},
        {40, keyBit(Key::Up), 0},     {41, 0, 0},
        {45, keyBit(Key::Up), 0},     {46, keyBit(Key::Left), 0},
        {47, 0, Command::kHowToPlay}, {60, 0, Command::kNewGame},
        {70, keyBit(Key::Return), 0}, {72, 0, 0},
        {90, keyBit(Key::F1), 0},     {91, keyBit(Key::Space), 0},
        {93, keyBit(Key::Up), 0},     {95, 0, 0},
    };
    std::size_t next = 0;
    for (std::uint32_t pass = 0; pass < 160; ++pass) {
        // The steps are used up in order, so they have to be sorted by pass. Between two steps the
        // keys stay down: Up, pressed at pass 45, gives way to Left at 46 and to nothing at 47.
        if (next < std::size(steps) && steps[next].pass == pass) {
            keys.setHeld(steps[next].keys);
            if (steps[next].command != 0) {
                window.setCommand(steps[next].command);
            }
            ++next;
        }
        loop->runPass();
    }
    // The recording is finished before its text is read, so that the demo is complete.
    recording.recorder()->finish();
    // Text 0 comes from the first run and text 4 from the command at pass 47; this makes sure that
    // the replay has dialogs to cope with.
    ASSERT_EQ(loop->infoDialogs, (std::vector<int>{0, 4}));

    HeadlessOptions options;
    // Only a name: the demo is handed over as text and no such file is made. The trace is read
    // back from the stream given to the run.
    options.scriptPath = "recorded.demo";
    options.tracePath = "-";
    std::ostringstream replayed;
    std::ostringstream errors;
    ASSERT_EQ(runHeadlessText(demoText.str(), options, replayed, errors), 0) << errors.str();
    std::istringstream expected(trace.str());
    std::istringstream actual(replayed.str());
    std::string want;
    std::string got;
    int lines = 0;
    // Compares line by line, so the first pass that differs is named instead of two long texts
    // being printed.
    while (std::getline(expected, want)) {
        ASSERT_TRUE(std::getline(actual, got)) << "the replay stops before pass " << lines;
        ASSERT_EQ(got, want) << "first difference at pass " << lines;
        ++lines;
    }
    EXPECT_EQ(lines, 160);
    // All expected lines are used up here, so one more line means that the replay did not stop
    // where the recording did.
    EXPECT_FALSE(std::getline(actual, got)) << "the replay runs longer";
}

struct PlayedGame
{
    std::string trace;
    std::string demo;
    std::uint32_t realEnd = 0;
    // Both timer values stay 0 when the game is played without a pause.
    std::int32_t timerAtPause = 0;
    std::int32_t timerAfterPause = 0;
};

class PausedLoop : public DesktopLoop
{
protected:
    // Plays a recorded game in the window loop on a steady stand-in for the real clock; with
    // pausedPasses, the game is paused in the middle of a crossing for that many passes, and
    // the player is away for a minute meanwhile.
    PlayedGame playRecorded(std::uint32_t pausedPasses);
};

PlayedGame PausedLoop::playRecorded(std::uint32_t pausedPasses)
{
    PlayedGame played;
    VirtualClock real(70000);
    // The pause sits between the real clock and the recorder: the recorder gets the clock through
    // liveSource with the paused time already taken out.
    PauseControl pause(real);
    LiveSource liveSource(pause, keys);
    std::ostringstream demoText;
    RecordingSource recording(liveSource, demoText);
    start(recording);
    // The source only stops the clock; the loop has to know of the pause as well, to hold back the
    // game's ticks.
    loop->setPause(&pause);
    std::ostringstream trace;
    loop->setTrace(&trace);
    const std::pair<std::uint32_t, std::uint32_t> steps[] = {
        {5, keyBit(Key::Space)}, {6, 0},  {40, keyBit(Key::Up)},   {41, 0},
        {60, keyBit(Key::Up)},   {61, 0}, {90, keyBit(Key::Left)}, {91, 0},
    };
    std::size_t next = 0;
    for (std::uint32_t pass = 0; pass < 160; ++pass) {
        if (next < std::size(steps) && steps[next].first == pass) {
            keys.setHeld(steps[next].second);
            ++next;
        }
        // Pass 50 lies between the hops at 40 and 60, with no key held. The paused passes do not
        // count in pass, so the later steps reach the game at the same ticks as without a pause.
        if (pass == 50 && pausedPasses > 0) {
            played.timerAtPause = context->timer.remaining();
            pause.pause();
            for (std::uint32_t i = 0; i < pausedPasses; ++i) {
                loop->runPass();
            }
            // The minute goes by while the pause is still on; after resume() it would count as
            // game time.
            real.advance(60000);
            pause.resume();
            // Read before the next pass, so any change has to come from the pause itself.
            played.timerAfterPause = context->timer.remaining();
        }
        loop->runPass();
    }
    recording.recorder()->finish();
    played.trace = trace.str();
    played.demo = demoText.str();
    played.realEnd = real.now();
    return played;
}

TEST_F(PausedLoop, PauseInTheMiddleOfACrossingLeavesTheGameAndItsReplayAsWithoutIt)
{
    const PlayedGame plain = playRecorded(0);
    const PlayedGame paused = playRecorded(25);
    ASSERT_EQ(paused.timerAtPause, paused.timerAfterPause) << "the crossing timer stood still";
    // A timer at 0 would pass the check above without showing anything; this proves that a
    // crossing was under way.
    ASSERT_GT(paused.timerAtPause, 0);
    EXPECT_EQ(paused.trace, plain.trace);
    // One line per tick: the 25 paused passes must not add any to the 160.
    EXPECT_EQ(std::count(paused.trace.begin(), paused.trace.end(), '\n'), 160)
        << "paused passes are no ticks";
    // The demo holds the clock as the game read it, so it is the one of the game that was
    // never paused; only the real clock is later, by the time spent paused.
    EXPECT_EQ(paused.demo, plain.demo);
    // Each paused pass waits kIdleMs on the real clock, and the player's minute comes on top.
    // Everything else takes the same time in both games.
    EXPECT_EQ(paused.realEnd - plain.realEnd, 60000u + 25u * PauseControl::kIdleMs);

    HeadlessOptions options;
    options.scriptPath = "paused.demo";
    options.tracePath = "-";
    std::ostringstream replayed;
    std::ostringstream errors;
    ASSERT_EQ(runHeadlessText(paused.demo, options, replayed, errors), 0) << errors.str();
    EXPECT_EQ(replayed.str(), paused.trace);
}

TEST_F(DesktopLoop, PausedPassesStillAnswerTheMenu)
{
    VirtualClock real(1000);
    PauseControl pause(real);
    LiveSource source(pause, keys);
    start(source);
    loop->setPause(&pause);
    std::ostringstream trace;
    loop->setTrace(&trace);
    loop->runPass();
    pause.pause();
    // The trace and the clock are noted once the pause is on, so that any tick or clock movement
    // after this shows as a difference.
    const std::string ticks = trace.str();
    const std::uint32_t readings = pause.now();
    window.setCommand(Command::kHowToPlay);
    loop->runPass();
    EXPECT_EQ(loop->infoDialogs, std::vector<int>{4});
    EXPECT_EQ(trace.str(), ticks) << "no tick while paused";
    EXPECT_EQ(pause.now(), readings);
    EXPECT_TRUE(pause.isPaused()) << "a dialog leaves the pause as it is";
    window.setCommand(Command::kNewGame);
    loop->runPass();
    // Unlike the dialog, the New Game command ends the pause.
    EXPECT_FALSE(pause.isPaused()) << "a new game starts at once";
    EXPECT_TRUE(driver->newGameRequested);
    window.setCommand(Command::kExit);
    // The new game ended the first pause, so it is set again to show that Exit works in a paused
    // game too.
    pause.pause();
    loop->runPass();
    EXPECT_TRUE(window.isClosed());
}

TEST_F(DesktopLoop, AGamepadGameIsRecordedAndReplayedLikeAKeyboardGame)
{
    GamepadSource pads;
    if (!pads.isAvailable()) {
        GTEST_SKIP() << "SDL's game controllers cannot start here";
    }
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The source has to see and open the pad here, since the lookup below finds only an opened
    // joystick.
    SDL_JoystickUpdate();
    pads.pumpEvents();
    SDL_Joystick* pad = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(pad, nullptr);

    // The scripted keyboard stays untouched in this test, so every key in the demo comes from the
    // pad.
    MergedKeys playerKeys(keys, pads);
    LiveSource liveSource(clock, playerKeys);
    std::ostringstream demoText;
    RecordingSource recording(liveSource, demoText);
    start(recording);
    std::ostringstream trace;
    loop->setTrace(&trace);
    // A starts the game, the d-pad and the stick hop, Back asks for a new game.
    const std::pair<std::uint32_t, int> presses[] = {
        {5, SDL_CONTROLLER_BUTTON_A},          {40, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {50, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {70, -1}, // the left stick pushed up
        {100, SDL_CONTROLLER_BUTTON_BACK},     {110, SDL_CONTROLLER_BUTTON_START},
    };
    std::size_t next = 0;
    // -2 means nothing is down, -1 the left stick, and the rest are button numbers. 0 cannot stand
    // for nothing, because it is SDL's number for the A button.
    int held = -2;
    for (std::uint32_t pass = 0; pass < 160; ++pass) {
        // What went down in the last pass is let go before anything new is pressed, so each press
        // lasts for exactly one pass.
        if (held != -2) {
            held == -1 ? SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 0)
                       : SDL_JoystickSetVirtualButton(pad, held, 0);
            held = -2;
        }
        if (next < std::size(presses) && presses[next].first == pass) {
            held = presses[next].second;
            held == -1 ? SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768)
                       : SDL_JoystickSetVirtualButton(pad, held, 1);
            ++next;
        }
        // SDL takes over the virtual pad's changes here, ahead of the pass that is to read them.
        SDL_JoystickUpdate();
        loop->runPass();
    }
    recording.recorder()->finish();
    // Detached before the checks, because a failing ASSERT leaves the test at once and the pad
    // would stay plugged in for the tests after it.
    SDL_JoystickDetachVirtual(index);
    ASSERT_EQ(next, std::size(presses));
    // Fields 2 and 7 of a trace line: the phase, and the person's row while a game is played.
    std::set<std::string> rows;
    std::istringstream lines(trace.str());
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        // Only the first seven fields are read, split at spaces; counting starts at 0, so the
        // second is field[1] and the seventh field[6].
        std::string field[7];
        for (std::string& f : field) {
            fields >> f;
        }
        if (field[1] == "2") {
            rows.insert(field[6]);
        }
    }
    // The set keeps each row once. Three different rows need at least two moves between rows, such
    // as the d-pad's at pass 40 and the stick's at pass 70.
    EXPECT_GE(rows.size(), 3u) << "A started a game and the pad made the person hop";
    EXPECT_NE(demoText.str().find('U'), std::string::npos)
        << "the demo holds the pad's hops as keys";

    HeadlessOptions options;
    options.scriptPath = "pad.demo";
    options.tracePath = "-";
    std::ostringstream replayed;
    std::ostringstream errors;
    // The pad is gone by now, so the replay has nothing but the demo's text to play from.
    ASSERT_EQ(runHeadlessText(demoText.str(), options, replayed, errors), 0) << errors.str();
    EXPECT_EQ(replayed.str(), trace.str());
}

} // namespace
