/*
 * Supplies each pass with keys and clock readings from a script or a recorded demo, or tapes
 * another source as it is read. A real clock passed to a script or demo adds a pacer that makes
 * waits take real time.
 */
#include "app/PassSource.h"

// The script is held by reference and must outlive this source. The pacer is declared before the
// clock, which keeps a plain pointer to it.
ScriptSource::ScriptSource(const KeyScript& script, Clock* realClock)
    : script_(script)
    , pacer_(realClock != nullptr ? std::make_unique<SchedulePacer>(*realClock) : nullptr)
    , clock_(script.clock, pacer_.get())
{
}

void ScriptSource::ScriptClock::sleep(std::uint32_t ms)
{
    if (pacer_ != nullptr) {
        pacer_->wait(time_, ms);
    }
    // Script time moves by exactly the requested amount, however long the real wait took: from
    // 1000, a sleep of 20 gives 1020.
    time_ += ms;
}

bool ScriptSource::beginPass(std::uint32_t pass)
{
    // An end tick of 3 plays passes 0, 1 and 2; 0 plays none.
    if (pass >= script_.endTick) {
        return false;
    }
    keys_.setHeld(script_.keysAt(pass));
    return true;
}

// Only the pacing restarts; the script's own time does not jump.
void ScriptSource::resync()
{
    if (pacer_ != nullptr) {
        pacer_->restart();
    }
}

DemoSource::DemoSource(const RecordedDemo& demo, Clock* realClock)
    : pacer_(realClock != nullptr ? std::make_unique<SchedulePacer>(*realClock) : nullptr)
    , player_(std::make_unique<DemoPlayer>(demo, pacer_.get()))
{
}

Clock& DemoSource::clock()
{
    return player_->clock();
}

KeySource& DemoSource::keys()
{
    return player_->keys();
}

// The pass number is ignored, since the player keeps its own place.
bool DemoSource::beginPass(std::uint32_t)
{
    return player_->beginPass();
}

std::string_view DemoSource::events() const
{
    return player_->events();
}

std::string DemoSource::problem() const
{
    return player_->problem();
}

void DemoSource::resync()
{
    if (pacer_ != nullptr) {
        pacer_->restart();
    }
}

// The recorder comes first because both wrappers refer to it. Only reads through this source's
// clock and keys are taped.
RecordingSource::RecordingSource(PassSource& inner, std::ostream& out)
    : inner_(inner)
    , recorder_(std::make_unique<DemoRecorder>(out))
    , clock_(std::make_unique<RecordingClock>(inner.clock(), *recorder_))
    , keys_(std::make_unique<RecordingKeySource>(inner.keys(), *recorder_))
{
}

RecordingSource::~RecordingSource() = default;

Clock& RecordingSource::clock()
{
    return *clock_;
}

KeySource& RecordingSource::keys()
{
    return *keys_;
}

bool RecordingSource::beginPass(std::uint32_t pass)
{
    // The inner source is asked first, so the end of the run opens no pass in the demo.
    if (!inner_.beginPass(pass)) {
        return false;
    }
    recorder_->beginPass();
    return true;
}

DemoRecorder* RecordingSource::recorder()
{
    return recorder_.get();
}
