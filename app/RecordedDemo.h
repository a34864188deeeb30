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

#include "devices/KeySource.h"

#include <cstdint>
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

// The letter of a key read: U D L R S E F, capital when held.
char demoKeyLetter(Key key, bool held);

// Applies what the main loop did after a tick: the events of one pass, in order.
void applyDemoEvents(std::string_view events, GameDriver& driver, ProgramState& state);
