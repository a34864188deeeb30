/*
 * Turns the text of a key script into a list of steps, each a tick and a mask of held keys, and
 * looks up the mask for a given tick. The parser fills a local script line by line and copies it
 * to the caller's only after the whole text has passed, so a failed parse leaves the caller's
 * script as it was. The lookup is a binary search that relies on the strictly increasing ticks the
 * parser enforces, so steps filled in another way must keep that order.
 */
#include "app/KeyScript.h"

#include "base/TextReader.h"

#include <algorithm>
#include <optional>
#include <string_view>

namespace {

// Builds the mask letter by letter, so the order of the letters is free: "LU" and "UL" give the
// same keys. A lone "-" means no keys, which differs from the empty result for a bad field.
std::optional<std::uint32_t> parseKeys(std::string_view text)
{
    if (text == "-") {
        return 0u;
    }
    std::uint32_t keys = 0;
    for (char c : text) {
        std::uint32_t bit = 0;
        switch (c) {
        case 'U':
            bit = keyBit(Key::Up);
            break;
        case 'D':
            bit = keyBit(Key::Down);
            break;
        case 'L':
            bit = keyBit(Key::Left);
            break;
        case 'R':
            bit = keyBit(Key::Right);
            break;
        case 'S':
            bit = keyBit(Key::Space);
            break;
        case 'E':
            bit = keyBit(Key::Return);
            break;
        case 'F':
            bit = keyBit(Key::F1);
            break;
        default:
            return std::nullopt;
        }
        // In "UU" the second letter finds its bit already set, and the whole field is refused.
        if ((keys & bit) != 0) {
            return std::nullopt;
        }
        keys |= bit;
    }
    return keys;
}

// The result is false every time, so a caller can store the message and leave in one return
// statement.
bool fail(std::string& error, std::size_t line, const std::string& what)
{
    error = "line " + std::to_string(line) + ": " + what;
    return false;
}

} // namespace

std::uint32_t KeyScript::keysAt(std::uint32_t tick) const
{
    // Steps are in strictly increasing tick order; the last one at or before the tick holds.
    auto after = std::upper_bound(steps.begin(), steps.end(), tick,
                                  [](std::uint32_t t, const Step& step) { return t < step.tick; });
    // With steps at ticks 5 and 9, tick 4 finds the beginning and gives no keys, ticks 5 to 8 give
    // the first step's keys, and 9 and later the second's. The test also keeps std::prev off the
    // beginning, which includes an empty list.
    return after == steps.begin() ? 0u : std::prev(after)->keys;
}

bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error)
{
    LineReader reader(text);
    std::string_view line;
    // The header must be the very first line, before blank lines and comments too. An empty text
    // fails here as well.
    if (!reader.next(line) || line != kKeyScriptHeader) {
        return fail(error, 1, std::string("expected \"") + kKeyScriptHeader + "\"");
    }
    KeyScript parsed;
    bool haveClock = false;
    bool haveEnd = false;
    while (reader.next(line)) {
        const std::size_t number = reader.number();
        const std::vector<std::string_view> fields = splitFields(line);
        // A comment starts the line; an indented '#' is not one.
        if (fields.empty() || line[0] == '#') {
            continue;
        }
        // Blank lines and comments were skipped above, so they may still follow the end line.
        if (haveEnd) {
            return fail(error, number, "nothing may follow the end line");
        }
        if (fields.size() != 2) {
            return fail(error, number, "expected two fields");
        }
        std::uint32_t read = 0;
        // Read before the kind of line is known. On a tick line this field holds keys such as
        // "UL", so a missing value is an error only for clock and end.
        const std::optional<std::uint32_t> value =
            parseDecimal(fields[1], read) ? std::optional<std::uint32_t>(read) : std::nullopt;
        if (fields[0] == "clock") {
            if (haveClock) {
                return fail(error, number, "clock given twice");
            }
            if (!parsed.steps.empty()) {
                return fail(error, number, "clock must come before the first tick line");
            }
            if (!value) {
                return fail(error, number, "clock needs an unsigned 32-bit number");
            }
            parsed.clock = *value;
            haveClock = true;
        } else if (fields[0] == "end") {
            if (!value) {
                return fail(error, number, "end needs an unsigned 32-bit number of ticks");
            }
            parsed.endTick = *value;
            haveEnd = true;
        } else {
            std::uint32_t tick = 0;
            if (!parseDecimal(fields[0], tick)) {
                return fail(error, number, "expected a tick number, \"clock\" or \"end\"");
            }
            if (!haveClock) {
                return fail(error, number, "clock must come before the first tick line");
            }
            // The first tick line may name any tick, even 0; before it no keys are held.
            if (!parsed.steps.empty() && tick <= parsed.steps.back().tick) {
                return fail(error, number, "tick numbers must increase strictly");
            }
            const std::optional<std::uint32_t> keys = parseKeys(fields[1]);
            if (!keys) {
                return fail(error, number, "keys must be - or distinct letters of UDLRSEF");
            }
            parsed.steps.push_back({tick, *keys});
        }
    }
    if (!haveClock) {
        return fail(error, reader.number(), "the script has no clock line");
    }
    if (!haveEnd) {
        return fail(error, reader.number(), "the script has no end line");
    }
    script = parsed;
    return true;
}
