#pragma once
// One pass of the main loop, written once for every way the game runs: the keys and clock
// of the pass, the tick, the presentation, the command of the menu or panel, the best-score
// handover, the demo's events or the dialogs, F1, then the trace line and the screenshot.
// The source says where keys and clock come from; the front end does what only a window
// does. The window and the headless run each own one pass over the same game.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

class FrontEnd;
class PauseControl;
class GameDriver;
class PassSource;
struct GameContext;
struct ProgramState;

class MainPass
{
public:
    MainPass(PassSource& source, FrontEnd& frontEnd, GameContext& context, GameDriver& driver,
             ProgramState& state);
    MainPass(const MainPass&) = delete;
    MainPass& operator=(const MainPass&) = delete;

    void setTrace(std::ostream* trace) { trace_ = trace; }
    void setScreenshot(std::optional<std::uint32_t> tick, const std::string& path);
    // While this says paused, a pass only presents the frame and answers the menu: the game
    // does not tick, reads neither keys nor clock, and writes no trace line.
    void setPause(PauseControl* pause) { pause_ = pause; }

    // Passes until the front end is closed or the source ends. The front end is asked
    // before each pass.
    void run();
    // One whole pass; false, having done nothing, when the source has ended.
    bool runPass();
    // The game's part of a pass, everything before the trace line; false when the source
    // has ended. A timed run times only this part.
    bool play();
    // The trace line and the screenshot of the pass just played, then on to the next pass.
    void finish();

    // Tells the game to skip the time spent in a dialog instead of catching it up.
    void resyncClock();

    // The number of the next pass: the passes played so far.
    std::uint32_t pass() const { return pass_; }
    // Set when the screenshot could not be written.
    const std::string& screenshotProblem() const { return screenshotProblem_; }

private:
    void runPausedPass();
    void doCommand(int command);
    void runDialogs();
    void clearDialogRequests();
    void replayEvents();
    void freezeAfterDialog();
    void requestNewGame();

    PassSource& source_;
    FrontEnd& frontEnd_;
    GameContext& context_;
    GameDriver& driver_;
    ProgramState& state_;
    PauseControl* pause_ = nullptr;
    bool wasPaused_ = false;
    std::ostream* trace_ = nullptr;
    std::optional<std::uint32_t> screenshotTick_;
    std::string screenshotPath_;
    std::string screenshotProblem_;
    std::uint32_t pass_ = 0;
};
