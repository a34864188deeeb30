#pragma once
// The 320 x 400 frame buffer that the game draws 8-bit indices into and the window shows
// through the current palette. The window owns it; the world only asks for a palette.

#include "gfx/Surface.h"

#include "display/Palette.h"

#include <cstdint>
#include <vector>

class FrameBuffer : public Surface
{
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 400;

    FrameBuffer();

    // Takes effect at the next presentation; only the last request before it counts.
    void showPalette(const Palette* palette) { requested_ = palette; }

    // The palette step of a presentation. When the requested palette differs from the
    // current one (always the first time) the buffer is rebuilt with every pixel 0, and the
    // call returns true.
    bool applyPalette();

    // The colours the buffer was last rebuilt with: a copy, so the window can paint them
    // even after the palette that was shown has gone with its game.
    const Palette* currentPalette() const { return current_ ? &shown_ : nullptr; }
    const Palette* requestedPalette() const { return requested_; }
    const Palette& ownPalette() const { return own_; }

private:
    void rebuild();

    Palette own_;
    const Palette* requested_ = nullptr;
    const Palette* current_ = nullptr;
    Palette shown_;
    std::vector<std::uint8_t> memory_;
};
