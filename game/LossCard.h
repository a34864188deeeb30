#pragma once
// The message cards over the playfield: frames of the card pictures. A road accident and a
// time-out each have several wordings, one picked at random.

#include <cstdint>

enum class LossCard : std::int32_t
{
    Blank = 0,
    GameOver = 1,
    DogBite = 2,
    Drowned = 3,
    // The first of four wordings.
    RunOver = 4,
    // The first of three wordings.
    TimeOut = 8
};

inline constexpr std::int32_t kRunOverWordings = 4;
inline constexpr std::int32_t kTimeOutWordings = 3;

// The wording-th card of a kind with several.
constexpr LossCard lossCardWording(LossCard first, std::int32_t wording)
{
    return static_cast<LossCard>(static_cast<std::int32_t>(first) + wording);
}
