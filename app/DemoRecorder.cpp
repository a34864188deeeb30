/*
 * Writes a played game as demo text while it runs. The wrapped clock and key source hand each
 * reading to the game and to the recorder, which gathers them in one section and writes it as a
 * line when the next pass begins or the recording finishes. Reads before the first beginPass form
 * the start line.
 */
#include "app/DemoRecorder.h"

#include <ostream>

DemoRecorder::DemoRecorder(std::ostream& out)
    : out_(out)
{
    out_ << kDemoHeader << '\n'
         << "# Recorded by varnesk-rescue " << VARNESK_VERSION_TEXT
         << ". Each line: the pass, its clock readings as\n"
            "# milliseconds since the reading before, the keys as read (capital: held), the\n"
            "# events (N new game, F freeze, R clock resync, Z score set back to 0).\n";
}

void DemoRecorder::clockRead(std::uint32_t value)
{
    if (!haveBase_) {
        // The first reading is the base; every later one is written as a difference.
        out_ << "clock " << value << '\n';
        lastReading_ = value;
        haveBase_ = true;
    }
    section_.clockReadings.push_back(value);
}

void DemoRecorder::keyRead(Key key, bool held)
{
    section_.keyReads.push_back(demoKeyLetter(key, held));
}

void DemoRecorder::event(DemoEvent what)
{
    section_.events.push_back(static_cast<char>(what));
}

void DemoRecorder::beginPass()
{
    writeSection();
    ++passIndex_;
}

void DemoRecorder::finish()
{
    if (finished_) {
        return;
    }
    writeSection();
    // passIndex_ starts at -1, so after three passes it is 2 and the line reads "end 3".
    out_ << "end " << (passIndex_ + 1) << '\n';
    out_.flush();
    finished_ = true;
}

bool DemoRecorder::good() const
{
    return static_cast<bool>(out_);
}

void DemoRecorder::writeSection()
{
    // The clock line must precede the first section even if nothing read the clock; later readings
    // are then differences from 0.
    if (!haveBase_) {
        out_ << "clock 0\n";
        haveBase_ = true;
    }
    if (passIndex_ < 0) {
        out_ << "start ";
    } else {
        out_ << passIndex_ << ' ';
    }
    if (section_.clockReadings.empty()) {
        out_ << '-';
    }
    for (std::size_t i = 0; i < section_.clockReadings.size(); ++i) {
        const std::uint32_t value = section_.clockReadings[i];
        // With the base at 1000, the readings 1000, 1016 and 1033 become 0,16,17. Unsigned
        // subtraction keeps the difference right when the 32-bit clock wraps.
        out_ << (i > 0 ? "," : "") << static_cast<std::uint32_t>(value - lastReading_);
        lastReading_ = value;
    }
    out_ << ' ' << (section_.keyReads.empty() ? "-" : section_.keyReads) << ' '
         << (section_.events.empty() ? "-" : section_.events) << '\n';
    section_ = DemoPass{};
}

std::uint32_t RecordingClock::now()
{
    const std::uint32_t value = inner_.now();
    recorder_.clockRead(value);
    return value;
}

bool RecordingKeySource::isHeld(Key key)
{
    const bool held = inner_.isHeld(key);
    recorder_.keyRead(key, held);
    return held;
}
