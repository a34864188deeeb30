#include "app/RecordedDemo.h"

#include "app/GameDriver.h"
#include "app/ProgramState.h"
#include "game/GameWorld.h"
#include "gfx/TextDisplay.h"

#include <charconv>
#include <ostream>

namespace {

constexpr std::string_view kKeyLetters = "UDLRSEF"; // in the order of Key

char keyLetter(Key key, bool held)
{
    const char letter = kKeyLetters[static_cast<std::size_t>(key)];
    return held ? letter : static_cast<char>(letter - 'A' + 'a');
}

bool isEventLetter(char c)
{
    return c == 'N' || c == 'F' || c == 'R' || c == 'Z';
}

bool isKeyLetter(char c)
{
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return kKeyLetters.find(upper) != std::string_view::npos;
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) {
            ++i;
        }
        const std::size_t begin = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
            ++i;
        }
        if (i > begin) {
            fields.push_back(line.substr(begin, i - begin));
        }
    }
    return fields;
}

template <typename Number> bool parseNumber(std::string_view text, Number& value)
{
    const char* end = text.data() + text.size();
    auto [rest, failure] = std::from_chars(text.data(), end, value);
    return !text.empty() && failure == std::errc() && rest == end;
}

// Reads the three data fields of a pass line; readings continue from last.
bool parsePassFields(std::string_view clocks, std::string_view keys, std::string_view events,
                     std::uint32_t& last, DemoPass& pass)
{
    if (clocks != "-") {
        std::size_t begin = 0;
        while (begin <= clocks.size()) {
            std::size_t comma = clocks.find(',', begin);
            if (comma == std::string_view::npos) {
                comma = clocks.size();
            }
            std::uint32_t delta = 0;
            if (!parseNumber(clocks.substr(begin, comma - begin), delta)) {
                return false;
            }
            last += delta;
            pass.clockReadings.push_back(last);
            begin = comma + 1;
        }
    }
    if (keys != "-") {
        for (char c : keys) {
            if (!isKeyLetter(c)) {
                return false;
            }
        }
        pass.keyReads = std::string(keys);
    }
    if (events != "-") {
        for (char c : events) {
            if (!isEventLetter(c)) {
                return false;
            }
        }
        pass.events = std::string(events);
    }
    return true;
}

} // namespace

bool isRecordedDemo(std::string_view text)
{
    std::string_view first = text.substr(0, text.find('\n'));
    if (!first.empty() && first.back() == '\r') {
        first.remove_suffix(1);
    }
    return first == kDemoHeader;
}

bool parseRecordedDemo(std::string_view text, RecordedDemo& demo, std::string& error)
{
    demo = RecordedDemo{};
    if (!isRecordedDemo(text)) {
        error = "line 1: a recorded demo starts with \"" + std::string(kDemoHeader) + "\"";
        return false;
    }
    bool haveClock = false;
    bool haveStart = false;
    bool haveEnd = false;
    std::uint32_t last = 0;
    std::size_t lineNumber = 1;
    std::size_t begin = text.find('\n');
    while (begin != std::string_view::npos && begin < text.size()) {
        ++begin;
        std::size_t end = text.find('\n', begin);
        std::string_view line = text.substr(
            begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        begin = end;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto fields = splitFields(line);
        if (fields.empty() || fields[0][0] == '#') {
            continue;
        }
        auto fault = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (haveEnd) {
            return fault("nothing may follow the end line");
        }
        if (fields[0] == "clock") {
            if (haveClock || fields.size() != 2 || !parseNumber(fields[1], last)) {
                return fault("expected one \"clock N\" line before the passes");
            }
            haveClock = true;
        } else if (fields[0] == "end") {
            std::size_t count = 0;
            if (fields.size() != 2 || !parseNumber(fields[1], count)) {
                return fault("expected \"end N\"");
            }
            if (count != demo.passes.size()) {
                return fault("the end line counts " + std::string(fields[1]) +
                             " passes, the demo has " + std::to_string(demo.passes.size()));
            }
            haveEnd = true;
        } else {
            if (!haveClock) {
                return fault("expected the \"clock N\" line first");
            }
            if (fields.size() != 4) {
                return fault("a pass has four fields: pass, clock readings, keys, events");
            }
            DemoPass pass;
            if (fields[0] == "start") {
                if (haveStart || !demo.passes.empty()) {
                    return fault("the start line comes once, before the passes");
                }
                haveStart = true;
                if (!parsePassFields(fields[1], fields[2], fields[3], last, demo.start)) {
                    return fault("malformed start line");
                }
                continue;
            }
            std::size_t index = 0;
            if (!parseNumber(fields[0], index) || index != demo.passes.size()) {
                return fault("expected pass " + std::to_string(demo.passes.size()));
            }
            if (!parsePassFields(fields[1], fields[2], fields[3], last, pass)) {
                return fault("malformed pass line");
            }
            demo.passes.push_back(std::move(pass));
        }
    }
    if (!haveEnd) {
        error = "line " + std::to_string(lineNumber) + ": the demo has no \"end N\" line";
        return false;
    }
    return true;
}

void applyDemoEvents(std::string_view events, GameDriver& driver, ProgramState& state)
{
    for (char c : events) {
        switch (static_cast<DemoEvent>(c)) {
        case DemoEvent::NewGame:
            driver.newGameRequested = true;
            break;
        case DemoEvent::Freeze:
            driver.world().freezeInput(kDialogFreezeTicks);
            break;
        case DemoEvent::Resync:
            driver.resyncClock();
            break;
        case DemoEvent::ScoreReset:
            // A registered score is not offered again: both holders go back to score 0.
            driver.world().resetScore();
            state.bestScore = 0;
            break;
        }
    }
}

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
    section_.keyReads.push_back(keyLetter(key, held));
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

DemoPlayer::DemoPlayer(const RecordedDemo& demo, Clock* pacing)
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
    if (clockNext_ != done.clockReadings.size() || keyNext_ != done.keyReads.size()) {
        outOfStep("read less than was recorded");
        return false;
    }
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
    if (player_.pacing_ != nullptr) {
        player_.pacing_->sleep(ms);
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
    if (letter != keyLetter(key, true) && letter != keyLetter(key, false)) {
        p.outOfStep("read the keys in another order");
        return false;
    }
    return letter == keyLetter(key, true);
}
