#pragma once
// Tapes a game into a recorded demo while it runs: the recorder writes the lines, and the
// clock and key source wrapped around the real ones tell it every reading.

#include "app/RecordedDemo.h"
#include "devices/Clock.h"
#include "devices/KeySource.h"

#include <cstdint>
#include <iosfwd>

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
