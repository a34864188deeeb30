#pragma once
// An entity holding one counter (score, lives, persons). Counters are stored one above the
// number they stand for: a holder of 1 means 0.

#include "gfx/Entity.h"

#include <cstdint>

class ValueEntity : public Entity
{
public:
    ValueEntity() = default;

    std::int32_t value() const { return value_; }
    // The number the holder stands for.
    std::int32_t number() const { return value_ - 1; }
    void setValue(std::int32_t v) { value_ = v; }
    // Callers pass one more than they mean: 101 adds 100, 2 adds 1, 0 subtracts 1.
    void addValue(std::int32_t n) { value_ = value_ + n - 1; }

private:
    std::int32_t value_ = 1;
};
