#pragma once
// The game's input device: the cursor keys, Space (primary) and Return (secondary) read
// from a key source at every poll. One per program.

#include "devices/InputDevice.h"

class KeySource;

class Keyboard : public InputDevice
{
public:
    explicit Keyboard(KeySource& source);

    void poll() override;
    // Called on every phase change: a direction held across it counts as a new press at the
    // next poll, while a held Space or Return gives no new event until pressed again.
    void reset();

private:
    KeySource& source_;
    bool rightHeld_ = false;
    bool downHeld_ = false;
    bool leftHeld_ = false;
    bool upHeld_ = false;
};
