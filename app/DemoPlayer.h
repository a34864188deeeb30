#pragma once
// Replays a recorded demo: the game reads the recorded clock readings and keys pass by pass,
// and a game that reads anything else is out of step with the demo.

#include "app/RecordedDemo.h"
#include "app/SchedulePacer.h"
#include "devices/Clock.h"
#include "devices/KeySource.h"

#include <cstdint>
#include <string>

// Gives the game the clock readings and keys of a recorded demo, pass by pass. Waits follow
// the recorded readings on the pacer when there is one (a replay in the window at normal
// speed) and are skipped without one (a replay without a window).
class DemoPlayer
{
public:
    DemoPlayer(const RecordedDemo& demo, SchedulePacer* pacing);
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
    SchedulePacer* pacing_;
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
