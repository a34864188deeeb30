#pragma once
// The numbers of the resources the game carries (the names of their files under resources/),
// and the frames of the screen pictures.

namespace Resource {
inline constexpr int kDigits = 246;
inline constexpr int kScreens = 256;
inline constexpr int kRoad = 257;
inline constexpr int kRiver = 258;
inline constexpr int kCards = 259;
inline constexpr int kPlayer = 260;
inline constexpr int kDog = 261;
inline constexpr int kPlayPalette = 139;
inline constexpr int kTitlePalette = 140;
} // namespace Resource

// The frames of the screen pictures (resource 256).
namespace Screen {
inline constexpr int kTitle = 0;
inline constexpr int kPlayfield = 1;
inline constexpr int kStartPrompt = 2;
inline constexpr int kTimeBar = 3;
inline constexpr int kLifeIcon = 4;
} // namespace Screen

// The sound effects (wave resources).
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
