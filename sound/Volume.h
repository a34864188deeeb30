#pragma once
// The player's sound volume: ten steps above silence and a mute that keeps the step, so
// unmuting gives back the volume there was. Full volume is the game's own loudness. The
// desktop program keeps it in the settings and hands its gain to the sound device.

#include <cstdint>

class Volume
{
public:
    static constexpr int kSteps = 10;

    int level() const { return level_; }
    bool isMuted() const { return muted_; }
    // Out-of-range levels, as a damaged setting may hold, are brought into range.
    void setLevel(int level);
    void setMuted(bool muted) { muted_ = muted; }

    // A change of volume also ends a mute, as the player then wants to hear it.
    void up();
    void down();
    void toggleMute() { muted_ = !muted_; }

    // The output's gain from 0 to 1: steps are even to the ear, so the gain is the square of
    // the step's share.
    float gain() const;

private:
    int level_ = kSteps;
    bool muted_ = false;
};
