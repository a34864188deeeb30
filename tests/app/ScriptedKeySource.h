#pragma once
// A key source for tests: the keys held are whatever the test last set.

#include "devices/KeySource.h"

#include <array>
#include <initializer_list>
#include <vector>

class ScriptedKeySource : public KeySource
{
public:
    bool isHeld(Key key) override { return held_[static_cast<int>(key)]; }
    void hold(std::initializer_list<Key> keys) { hold(std::vector<Key>(keys)); }
    void hold(const std::vector<Key>& keys)
    {
        held_.fill(false);
        for (Key key : keys) {
            held_[static_cast<int>(key)] = true;
        }
    }

private:
    std::array<bool, kKeyCount> held_{};
};
