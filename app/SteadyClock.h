#pragma once
// The real millisecond clock: a monotonic clock truncated to 32 bits, and a real sleep.

#include "devices/Clock.h"

class SteadyClock : public Clock
{
public:
    std::uint32_t now() override;
    void sleep(std::uint32_t ms) override;
};
