#pragma once
// The held state of the seven keys the game reads, at the moment of a poll.

enum class Key
{
    Up,
    Down,
    Left,
    Right,
    Space,
    Return,
    F1
};

inline constexpr int kKeyCount = 7;

class KeySource
{
public:
    virtual ~KeySource() = default;
    // A key tapped and released since its last read counts as held at this read.
    virtual bool isHeld(Key key) = 0;
};
