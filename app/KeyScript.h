#pragma once
// A key script: from which tick on which keys are held, the clock at the start, and how many
// ticks to run. Parsing is strict, so a script either runs exactly as written or not at all.

#include "devices/KeySource.h"

#include <cstdint>
#include <string>
#include <vector>

struct KeyScript
{
    struct Step
    {
        std::uint32_t tick = 0;
        // Bit k set: Key k is held.
        std::uint32_t keys = 0;
    };

    std::uint32_t clock = 0;
    std::uint32_t endTick = 0;
    std::vector<Step> steps;

    // The keys held during a tick.
    std::uint32_t keysAt(std::uint32_t tick) const;
};

inline constexpr const char* kKeyScriptHeader = "varnesk-keys 1";

// Parses the text of a script. On failure returns false and sets error to one line that
// names the line and what is wrong.
bool parseKeyScript(const std::string& text, KeyScript& script, std::string& error);

inline constexpr std::uint32_t keyBit(Key key)
{
    return 1u << static_cast<unsigned>(key);
}
