#pragma once
// The commands of the menu and the side panel, by the numbers the window sends. The menu,
// the panel and the main loop's dispatch all name them from here.

namespace Command {
inline constexpr int kNewGame = 40001;
inline constexpr int kRules = 40002;
inline constexpr int kExit = 40003;
inline constexpr int kCompetitionRules = 40004;
inline constexpr int kAboutSwedish = 40005;
inline constexpr int kRegister = 40006;
inline constexpr int kSponsorPage = 40008;
inline constexpr int kServicePage = 40009;
inline constexpr int kHowToPlay = 40011;
inline constexpr int kAboutEnglish = 40012;
} // namespace Command
