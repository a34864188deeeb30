/*
 * Gives milliseconds since the steady clock's own epoch, modulo 2^32, so the value wraps after
 * about 49.7 days.
 */
#include "app/SteadyClock.h"

#include <chrono>
#include <thread>

std::uint32_t SteadyClock::now()
{
    const auto since = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(since).count();
    return static_cast<std::uint32_t>(ms);
}

void SteadyClock::sleep(std::uint32_t ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}
