// Whole recorded runs: each key script in tests/traces replays to its stored trace, tick for
// tick. A trace that changes on purpose is reviewed like code.

#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <fstream>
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

    std::ifstream stored(base + ".trace");
    ASSERT_TRUE(stored) << base << ".trace";
    std::istringstream produced(out.str());
    std::string want;
    std::string got;
    int tick = 0;
    while (std::getline(stored, want)) {
        ASSERT_TRUE(std::getline(produced, got)) << "the run ended before tick " << tick;
        ASSERT_EQ(got, want) << "first difference at tick " << tick;
        ++tick;
    }
    EXPECT_FALSE(std::getline(produced, got)) << "the run goes on past tick " << tick;
}

INSTANTIATE_TEST_SUITE_P(Runs, TraceReplay,
                         ::testing::Values("careful-player", "random-hops", "clock-wrap"));

} // namespace
