#pragma once
// Where the clock readings and the keys of each pass come from: the live clock and keys, a
// key script, or a recorded demo with what the main loop did around its dialogs. Any of
// them can be taped into a demo while it is read. The pass owns no source; the program
// entry chooses one.

#include "app/DemoPlayer.h"
#include "app/DemoRecorder.h"
#include "app/KeyScript.h"
#include "app/SchedulePacer.h"
#include "devices/Clock.h"
#include "devices/KeySource.h"
#include "devices/ScriptedKeys.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class PassSource
{
public:
    virtual ~PassSource() = default;
    virtual Clock& clock() = 0;
    virtual KeySource& keys() = 0;
    // Sets the keys of this pass; false once the run is over.
    virtual bool beginPass(std::uint32_t pass) = 0;
    // A recorded demo replays what the menu, the panel and the dialogs did, and they give
    // way to it.
    virtual bool replaysDemo() const { return false; }
    // What the main loop did after this pass's best-score handover, in a recorded demo.
    virtual std::string_view events() const { return {}; }
    // Set when a demo went out of step with the game.
    virtual std::string problem() const { return {}; }
    // The recorder taping this source, or null.
    virtual DemoRecorder* recorder() { return nullptr; }
    // The time outside the game (a dialog) is not caught up by a paced replay either.
    virtual void resync() {}
};

// The real clock and keys of a game played by hand.
class LiveSource : public PassSource
{
public:
    LiveSource(Clock& clock, KeySource& keys)
        : clock_(clock)
        , keys_(keys)
    {
    }
    Clock& clock() override { return clock_; }
    KeySource& keys() override { return keys_; }
    bool beginPass(std::uint32_t) override { return true; }

private:
    Clock& clock_;
    KeySource& keys_;
};

// A key script: its keys tick by tick for as many ticks as it says, on a clock that moves
// only by the game's waits. With a real clock the waits really pass (a script in the window).
class ScriptSource : public PassSource
{
public:
    explicit ScriptSource(const KeyScript& script, Clock* realClock = nullptr);
    Clock& clock() override { return clock_; }
    KeySource& keys() override { return keys_; }
    bool beginPass(std::uint32_t pass) override;
    void resync() override;

private:
    class ScriptClock : public Clock
    {
    public:
        ScriptClock(std::uint32_t start, SchedulePacer* pacer)
            : time_(start)
            , pacer_(pacer)
        {
        }
        std::uint32_t now() override { return time_; }
        void sleep(std::uint32_t ms) override;

    private:
        std::uint32_t time_;
        SchedulePacer* pacer_;
    };

    const KeyScript& script_;
    std::unique_ptr<SchedulePacer> pacer_;
    ScriptClock clock_;
    ScriptedKeys keys_;
};

// A recorded demo; with a real clock its waits really pass (a replay in the window).
class DemoSource : public PassSource
{
public:
    explicit DemoSource(const RecordedDemo& demo, Clock* realClock = nullptr);
    Clock& clock() override;
    KeySource& keys() override;
    bool beginPass(std::uint32_t pass) override;
    bool replaysDemo() const override { return true; }
    std::string_view events() const override;
    std::string problem() const override;
    // After a pause the replay's waits count from where it ended.
    void resync() override;

private:
    std::unique_ptr<SchedulePacer> pacer_;
    std::unique_ptr<DemoPlayer> player_;
};

// Tapes another source into a demo while the game reads it.
class RecordingSource : public PassSource
{
public:
    RecordingSource(PassSource& inner, std::ostream& out);
    ~RecordingSource() override;
    Clock& clock() override;
    KeySource& keys() override;
    bool beginPass(std::uint32_t pass) override;
    bool replaysDemo() const override { return inner_.replaysDemo(); }
    std::string_view events() const override { return inner_.events(); }
    std::string problem() const override { return inner_.problem(); }
    DemoRecorder* recorder() override;
    void resync() override { inner_.resync(); }

private:
    PassSource& inner_;
    std::unique_ptr<DemoRecorder> recorder_;
    std::unique_ptr<RecordingClock> clock_;
    std::unique_ptr<RecordingKeySource> keys_;
};
