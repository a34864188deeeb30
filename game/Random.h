#pragma once
// The game's one random generator, seeded by every new game from the clock, so a run with
// the same clock and keys repeats exactly.

#include <cstdint>

class Random
{
public:
    void seed(std::uint32_t value) { state_ = value; }
    // 0 to 32767.
    int next()
    {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    // The draw "rand() % n" of the rules.
    int below(int n) { return next() % n; }

private:
    std::uint32_t state_ = 1;
};
