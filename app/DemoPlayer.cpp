/*
 * Feeds a game the clock readings and keys of a recorded demo and notices when the game's reads
 * differ from the recording. beginPass opens a pass, the clock and key objects hand out its
 * entries in order, and the next beginPass demands that both lists were used up. The first
 * mismatch ends the replay. The demo and the pacer are held, not owned, and must outlive the
 * player.
 */
#include "app/DemoPlayer.h"

DemoPlayer::DemoPlayer(const RecordedDemo& demo, SchedulePacer* pacing)
    : demo_(demo)
    , pacing_(pacing)
    , clock_(*this)
    , keys_(*this)
{
}

const DemoPass& DemoPlayer::section() const
{
    if (passIndex_ < 0) {
        return demo_.start;
    }
    return demo_.passes[static_cast<std::size_t>(passIndex_)];
}

bool DemoPlayer::beginPass()
{
    if (!problem_.empty()) {
        return false;
    }
    const DemoPass& done = section();
    // The first call checks the set-up this way, before pass 0 opens.
    if (clockNext_ != done.clockReadings.size() || keyNext_ != done.keyReads.size()) {
        outOfStep("read less than was recorded");
        return false;
    }
    // From -1 the next index is 0, so a demo without passes finishes at once.
    if (static_cast<std::size_t>(passIndex_ + 1) >= demo_.passes.size()) {
        finished_ = true;
        return false;
    }
    ++passIndex_;
    clockNext_ = 0;
    keyNext_ = 0;
    return true;
}

const std::string& DemoPlayer::events() const
{
    return section().events;
}

void DemoPlayer::outOfStep(const std::string& what)
{
    if (!problem_.empty()) {
        return;
    }
    const std::string where =
        passIndex_ < 0 ? std::string("the set-up") : "pass " + std::to_string(passIndex_);
    problem_ = "the demo went out of step at " + where + ": the game " + what +
               " (a demo of another version of the game?)";
}

std::uint32_t DemoPlayer::ReplayClock::now()
{
    DemoPlayer& p = player_;
    const DemoPass& pass = p.section();
    if (p.finished_) {
        return p.lastReading_;
    }
    if (p.clockNext_ >= pass.clockReadings.size()) {
        p.outOfStep("read the clock more often than was recorded");
        return p.lastReading_;
    }
    p.lastReading_ = pass.clockReadings[p.clockNext_++];
    return p.lastReading_;
}

void DemoPlayer::ReplayClock::sleep(std::uint32_t ms)
{
    // The waits follow the recorded readings, so the replay keeps the recorded game's pace,
    // the time its passes took included.
    if (player_.pacing_ != nullptr) {
        player_.pacing_->wait(player_.lastReading_, ms);
    }
}

bool DemoPlayer::ReplayKeys::isHeld(Key key)
{
    DemoPlayer& p = player_;
    const DemoPass& pass = p.section();
    if (p.finished_) {
        return false;
    }
    if (p.keyNext_ >= pass.keyReads.size()) {
        p.outOfStep("read more keys than were recorded");
        return false;
    }
    const char letter = pass.keyReads[p.keyNext_++];
    // The letter stands for a key and its state together, so one that fits neither state of this
    // key was recorded for another key.
    if (letter != demoKeyLetter(key, true) && letter != demoKeyLetter(key, false)) {
        p.outOfStep("read the keys in another order");
        return false;
    }
    return letter == demoKeyLetter(key, true);
}
