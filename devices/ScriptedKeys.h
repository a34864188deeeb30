#pragma once
// The key source of a scripted run: the keys held are whatever the run set for this tick.

#include "devices/KeySource.h"

#include <cstdint>

class ScriptedKeys : public KeySource
{
public:
    void setHeld(std::uint32_t keys) { held_ = keys; }
    bool isHeld(Key key) override { return (held_ & (1u << static_cast<unsigned>(key))) != 0; }

private:
    std::uint32_t held_ = 0;
};
