#pragma once
// Two key sources read as one: a key is held when either holds it. Both are read at every
// poll, so each keeps its own latch of taps. The desktop program joins the keyboard and the
// gamepad with it before anything records the keys.

#include "devices/KeySource.h"

class MergedKeys : public KeySource
{
public:
    MergedKeys(KeySource& first, KeySource& second)
        : first_(first)
        , second_(second)
    {
    }

    bool isHeld(Key key) override
    {
        const bool inFirst = first_.isHeld(key);
        const bool inSecond = second_.isHeld(key);
        return inFirst || inSecond;
    }

private:
    KeySource& first_;
    KeySource& second_;
};
