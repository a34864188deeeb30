#pragma once
// The ten sound effects of the game, by wave resource id, and the log of every play and stop
// call that scripted runs write into their traces.

#include "gfx/ResourceIds.h"
#include "sound/SoundEffect.h"

#include <array>
#include <memory>
#include <string>

class SoundDevice;

class SoundBoard
{
public:
    explicit SoundBoard(SoundDevice& device);

    // Loads all ten effects again; the device must have been (re)opened just before.
    void load();
    void play(int waveId);
    void stop(int waveId);

    // The calls made since the last take, as "+363,-370", or "-" when there were none.
    std::string takeLog();

    SoundEffect* effect(int waveId);

private:
    static constexpr std::array<int, 10> kIds = {
        Wave::kCarCrash, Wave::kBusCrash, Wave::kCaravanCrash, Wave::kMopedCrash, Wave::kGameOver,
        Wave::kArrival,  Wave::kMusic,    Wave::kTimeOut,      Wave::kSplash,     Wave::kDogBite};
    std::array<std::unique_ptr<SoundEffect>, 10> effects_;
    std::string log_;
};
