#pragma once
// Runs the game without a window, sound device or real clock, from a key script or a
// recorded demo, and writes one trace line per tick. Tests, benchmarks and the command line
// use it.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

struct HeadlessOptions
{
    std::string scriptPath; // key script or recorded demo
    std::string tracePath;  // "-" for standard output; empty for none
    bool timedemo = false;  // run as fast as possible and report the speed
    std::optional<std::uint32_t> screenshotTick;
    std::string screenshotPath; // PNG of the frame buffer after that tick
};

// Exit code: 0 after the last tick; 2, with one line on err naming the line, for a malformed
// script or demo, or a demo that went out of step with the game; 1 when a file cannot be
// read or written.
int runHeadless(const HeadlessOptions& options, std::ostream& out, std::ostream& err);
// The same for the text of a script or demo already read.
int runHeadlessText(const std::string& text, const HeadlessOptions& options, std::ostream& out,
                    std::ostream& err);
