/*
 * Reads the text of a recorded game into passes and applies the recorded main-loop events to a
 * running one. The parser goes line by line, carrying one running clock value through the start
 * line and all passes, and stops at the first fault with a line number in the error. Field checks
 * let only known key and event letters into a demo, and applying the events relies on those same
 * letters.
 */
#include "app/RecordedDemo.h"

#include "app/GameDriver.h"
#include "app/ProgramState.h"
#include "base/TextReader.h"
#include "game/GameWorld.h"

namespace {

constexpr std::string_view kKeyLetters = "UDLRSEF"; // in the order of Key

bool isEventLetter(char c)
{
    return c == 'N' || c == 'F' || c == 'R' || c == 'Z';
}

// Folds a small letter to its capital first, since case only tells whether the key was held.
bool isKeyLetter(char c)
{
    const char upper = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return kKeyLetters.find(upper) != std::string_view::npos;
}

// Reads the three data fields of a pass line; readings continue from last.
bool parsePassFields(std::string_view clocks, std::string_view keys, std::string_view events,
                     std::uint32_t& last, DemoPass& pass)
{
    if (clocks != "-") {
        std::size_t begin = 0;
        // The bound includes the size, so an empty piece after a trailing comma still reaches
        // parseDecimal instead of being passed over.
        while (begin <= clocks.size()) {
            std::size_t comma = clocks.find(',', begin);
            if (comma == std::string_view::npos) {
                comma = clocks.size();
            }
            std::uint32_t delta = 0;
            if (!parseDecimal(clocks.substr(begin, comma - begin), delta)) {
                return false;
            }
            // Unsigned addition wraps modulo 2^32, as the recorded clock does.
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

// The key's enum value indexes the letters, so their order must match Key: Key::Up gives U when
// held and u when not.
char demoKeyLetter(Key key, bool held)
{
    const char letter = kKeyLetters[static_cast<std::size_t>(key)];
    return held ? letter : static_cast<char>(letter - 'A' + 'a');
}

bool isRecordedDemo(std::string_view text)
{
    LineReader reader(text);
    std::string_view first;
    return reader.next(first) && first == kDemoHeader;
}

// Clears the demo first; on a later fault it may keep the passes read so far, so use it only when
// the result is true.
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
    // Set by the clock line, then moved on by each reading across lines. With clock 5000, start
    // 0,0 and pass 0 of 40,1, the readings are 5000, 5000, 5040 and 5041.
    std::uint32_t last = 0;
    LineReader reader(text);
    std::string_view line;
    reader.next(line); // the header, checked above
    while (reader.next(line)) {
        const std::size_t lineNumber = reader.number();
        const auto fields = splitFields(line);
        if (fields.empty() || fields[0][0] == '#') {
            continue;
        }
        // Always returns false, so a check can set the error and leave in one statement.
        auto fault = [&](const std::string& what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        // Blank and comment lines were skipped above, so they may still follow the end line.
        if (haveEnd) {
            return fault("nothing may follow the end line");
        }
        if (fields[0] == "clock") {
            if (haveClock || fields.size() != 2 || !parseDecimal(fields[1], last)) {
                return fault("expected one \"clock N\" line before the passes");
            }
            haveClock = true;
        } else if (fields[0] == "end") {
            std::size_t count = 0;
            if (fields.size() != 2 || !parseDecimal(fields[1], count)) {
                return fault("expected \"end N\"");
            }
            // The count shows up passes missing from the end of a recording, which the pass
            // numbers alone cannot.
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
            // Each pass number must equal the count of passes stored so far, so a dropped,
            // repeated or swapped line is caught where it happens.
            if (!parseDecimal(fields[0], index) || index != demo.passes.size()) {
                return fault("expected pass " + std::to_string(demo.passes.size()));
            }
            if (!parsePassFields(fields[1], fields[2], fields[3], last, pass)) {
                return fault("malformed pass line");
            }
            demo.passes.push_back(std::move(pass));
        }
    }
    // A recording cut off before its end line is refused even if every pass read was well formed.
    if (!haveEnd) {
        error = "line " + std::to_string(reader.number()) + ": the demo has no \"end N\" line";
        return false;
    }
    return true;
}

// Order matters within a pass, so the letters are applied one by one. A letter outside the four
// cases does nothing.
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
            // With only the world's score cleared, the old best would stay; with only this
            // cleared, handOverBestScore would take the finished score again. The prompted score
            // stays: after 500 was offered, a later 300 becomes the best but raises no prompt.
            state.bestScore = 0;
            break;
        }
    }
}
