#pragma once
// The millisecond clock that paces the game and times crossings. Values wrap like a 32-bit
// counter; every user compares them by unsigned difference.

#include <cstdint>

class Clock
{
public:
    virtual ~Clock() = default;
    virtual std::uint32_t now() = 0;
    virtual void sleep(std::uint32_t ms) = 0;
};
