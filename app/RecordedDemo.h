#pragma once
// A game recorded in the window, kept as everything the game read that a key script cannot
// fix: every reading of the real clock, every key as it was polled, and what the main loop
// did to the game between ticks (new-game commands, the freezes and clock resyncs after
// dialogs, a registered score set back to 0). Replaying it gives the same game tick for tick,
// in the window or without one.
//
//     varnesk-demo 1
//     clock 5000
//     start 0,0 - -
//     0 40,1 rdlusef -
//     1 39 rdlusEf RF
//     end 2
//
// "clock N" is the base the readings count from; each pass line holds the pass number, the
// clock readings of that pass as milliseconds since the reading before (the first one since
// N, modulo 2^32), one letter per key read (U D L R S E F for up, down, left, right, space,
// return, F1; capital when held) and the events in the order they happened (N new game,
// F freeze for 3 ticks, R clock resync, Z score set back to 0). "start" holds what was read
// while the game was being set up, before the first pass; "-" stands for an empty field.

#include "devices/Clock.h"
#include "devices/KeySource.h"

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class GameDriver;
struct ProgramState;

inline constexpr std::string_view kDemoHeader = "varnesk-demo 1";

enum class DemoEvent : char
{
    NewGame = 'N',
    Freeze = 'F',
    Resync = 'R',
    ScoreReset = 'Z'
};

// The ticks the world ignores input for after a dialog, so the key that closed it does not
// act in the game.
inline constexpr std::int32_t kDialogFreezeTicks = 3;

struct DemoPass
{
    std::vector<std::uint32_t> clockReadings; // the values read, not the differences
    std::string keyReads;
    std::string events;
};

struct RecordedDemo
{
    DemoPass start;
    std::vector<DemoPass> passes;
};

// Whether the text's first line names it a recorded demo rather than a key script.
bool isRecordedDemo(std::string_view text);
// False, with one line naming the faulty line in error, for a malformed demo.
bool parseRecordedDemo(std::string_view text, RecordedDemo& demo, std::string& error);

// Applies what the main loop did after a tick: the events of one pass, in order.
void applyDemoEvents(std::string_view events, GameDriver& driver, ProgramState& state);

// Writes the demo while the game runs, one line per pass, so a game that ends abruptly
// keeps what was played.
class DemoRecorder
{
public:
    explicit DemoRecorder(std::ostream& out);
    DemoRecorder(const DemoRecorder&) = delete;
    DemoRecorder& operator=(const DemoRecorder&) = delete;

    void clockRead(std::uint32_t value);
    void keyRead(Key key, bool held);
    void event(DemoEvent what);
    // Closes the section before it (the set-up or the previous pass) and opens a new pass.
    void beginPass();
    // Writes the last pass and the end line.
    void finish();
    // Whether every line so far reached the file.
    bool good() const;

private:
    void writeSection();

    std::ostream& out_;
    DemoPass section_;
    bool haveBase_ = false;
    bool finished_ = false;
    std::uint32_t lastReading_ = 0;
    std::int64_t passIndex_ = -1;
};

class RecordingClock : public Clock
{
public:
    RecordingClock(Clock& inner, DemoRecorder& recorder)
        : inner_(inner)
        , recorder_(recorder)
    {
    }
    std::uint32_t now() override;
    void sleep(std::uint32_t ms) override { inner_.sleep(ms); }

private:
    Clock& inner_;
    DemoRecorder& recorder_;
};

class RecordingKeySource : public KeySource
{
public:
    RecordingKeySource(KeySource& inner, DemoRecorder& recorder)
        : inner_(inner)
        , recorder_(recorder)
    {
    }
    bool isHeld(Key key) override;

private:
    KeySource& inner_;
    DemoRecorder& recorder_;
};

// Gives the game the clock readings and keys of a recorded demo, pass by pass. Sleeps go to
// the pacing clock when there is one (a replay in the window at normal speed) and are
// skipped without one (a replay without a window).
class DemoPlayer
{
public:
    DemoPlayer(const RecordedDemo& demo, Clock* pacing);
    DemoPlayer(const DemoPlayer&) = delete;
    DemoPlayer& operator=(const DemoPlayer&) = delete;

    Clock& clock() { return clock_; }
    KeySource& keys() { return keys_; }

    // Moves on to the next pass; false when the demo is over or went out of step.
    bool beginPass();
    // The events of the current pass.
    const std::string& events() const;
    // Set when the game read something other than what was recorded: a demo from another
    // version of the game. Says at which pass.
    const std::string& problem() const { return problem_; }

private:
    class ReplayClock : public Clock
    {
    public:
        explicit ReplayClock(DemoPlayer& player)
            : player_(player)
        {
        }
        std::uint32_t now() override;
        void sleep(std::uint32_t ms) override;

    private:
        DemoPlayer& player_;
    };
    class ReplayKeys : public KeySource
    {
    public:
        explicit ReplayKeys(DemoPlayer& player)
            : player_(player)
        {
        }
        bool isHeld(Key key) override;

    private:
        DemoPlayer& player_;
    };

    const DemoPass& section() const;
    void outOfStep(const std::string& what);

    const RecordedDemo& demo_;
    Clock* pacing_;
    ReplayClock clock_;
    ReplayKeys keys_;
    std::int64_t passIndex_ = -1; // -1: the set-up before the first pass
    std::size_t clockNext_ = 0;
    std::size_t keyNext_ = 0;
    std::uint32_t lastReading_ = 0;
    // After the last pass, what the game still reads while it is taken down is not checked.
    bool finished_ = false;
    std::string problem_;
};
