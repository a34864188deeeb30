#pragma once
// The state of the program that outlives each game: pictures, sounds, the crossing timer,
// the house flags, the lane speeds and the play times. One per program, made before the
// first game; a test makes its own.

#include "devices/Keyboard.h"
#include "game/CountdownTimer.h"
#include "game/LossCard.h"
#include "game/Random.h"
#include "game/SoundBoard.h"
#include "gfx/Bitmap.h"
#include "gfx/ImageSet.h"

#include <array>
#include <cstdint>

class Clock;
class FrameBuffer;
class KeySource;
class Player;
class SoundDevice;

inline constexpr int kRowCount = 15;

struct GameContext
{
    GameContext(Clock& clockSource, KeySource& keys, SoundDevice& device, FrameBuffer& frame);
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;

    Clock& clock;
    Keyboard keyboard;
    SoundDevice& soundDevice;
    FrameBuffer& window;

    Random random;
    SoundBoard sounds;

    // Set once the pictures below were decoded; every later game reuses them.
    bool imagesLoaded = false;
    ImageSet DigitImages;
    ImageSet RoadImages;
    ImageSet RiverImages;
    ImageSet ScreenImages;
    ImageSet CardImages;
    ImageSet PlayerImages;
    ImageSet DogImages;
    Bitmap HomeTargetImage;
    Bitmap timeBar;

    CountdownTimer timer;
    std::array<bool, 4> houseDone{};
    std::array<float, kRowCount> laneSpeed{};
    LossCard lossMessage = LossCard::Blank;
    Player* player = nullptr;

    // Milliseconds of actual play in the current game, and in all games of this run.
    std::uint32_t gamePlayTime = 0;
    std::uint32_t totalPlayTime = 0;
};
