#pragma once
// The ten sound effects of the game, by wave resource id, and the log of every play and stop
// call that scripted runs write into their traces.

#include "sound/SoundEffect.h"

#include <array>
#include <memory>
#include <string>

class SoundDevice;

namespace Wave {
inline constexpr int kCarCrash = 363;
inline constexpr int kBusCrash = 364;
inline constexpr int kCaravanCrash = 365;
inline constexpr int kMopedCrash = 366;
inline constexpr int kGameOver = 368;
inline constexpr int kArrival = 369;
inline constexpr int kMusic = 370;
inline constexpr int kTimeOut = 371;
inline constexpr int kSplash = 372;
inline constexpr int kDogBite = 373;
} // namespace Wave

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
    static constexpr std::array<int, 10> kIds = {363, 364, 365, 366, 368, 369, 370, 371, 372, 373};
    std::array<std::unique_ptr<SoundEffect>, 10> effects_;
    std::string log_;
};
