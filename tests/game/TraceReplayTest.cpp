// Whole recorded runs: each key script in tests/traces replays to its stored trace, tick for
// tick. A trace that changes on purpose is reviewed like code.

#include "app/HeadlessRun.h"
#include "tests/support/StoredTrace.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

class TraceReplay : public ::testing::TestWithParam<const char*>
{
};

TEST_P(TraceReplay, ReplaysToItsStoredTrace)
{
    const std::string base = std::string(VARNESK_TRACES_DIR) + "/" + GetParam();
    HeadlessOptions options;
    options.scriptPath = base + ".keys";
    options.tracePath = "-";
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(runHeadless(options, out, err), 0) << err.str();

    EXPECT_TRUE(matchesStoredTrace(base + ".trace", out.str()));
}

INSTANTIATE_TEST_SUITE_P(Runs, TraceReplay,
                         ::testing::Values("careful-player", "random-hops", "clock-wrap"));

} // namespace
