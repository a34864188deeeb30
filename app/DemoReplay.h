#pragma once
// Replays a recorded demo without a window, sound device or real clock, to the same trace
// the game gave while it was recorded. The headless runner hands it every script whose first
// line names a recorded demo.

#include "app/HeadlessRun.h"

#include <iosfwd>
#include <string>

// Exit code as for the headless run: 0 after the last pass, 2 for a malformed demo (one
// line on err naming the line) or one that goes out of step, 1 when a file cannot be
// written.
int replayDemoHeadless(const std::string& text, const HeadlessOptions& options, std::ostream& out,
                       std::ostream& err);
