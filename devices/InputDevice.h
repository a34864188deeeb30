#pragma once
// Polled input: once per tick the raw key state becomes per-tick events (a button went down
// in this poll) and direction presses (a direction key went down in this poll).

#include <cstdint>

class InputDevice
{
public:
    InputDevice() { clear(); }
    virtual ~InputDevice() = default;

    virtual void poll() = 0;
    // Forgets this poll's events and presses; the held flags stay.
    void clear();

    std::int32_t primaryHeld = 0;
    std::int32_t primaryEvent = 0;
    std::int32_t secondaryHeld = 0;
    std::int32_t secondaryEvent = 0;
    std::int32_t verticalPress = 0;
    std::int32_t horizontalPress = 0;
};
