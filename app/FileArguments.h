#pragma once
// The checks of the files named on the command line that run before anything starts: no
// output may be one of the inputs, and a replay for the window must read and parse before a
// window system is touched.

#include "app/CommandLine.h"

#include <ostream>

// 0 when the files allow the run; else the exit code, after one line on err that says why.
int checkFileArguments(const CommandLineOptions& options, std::ostream& err);
