// Whole games from key scripts on the virtual clock, read back from their traces. The
// expected ticks follow from the clock: tick n runs at 5000 + 40 n ms, and a crossing's timer
// expires 21422 ms after its start.

#include "app/HeadlessRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Row
{
    int tick, phase, frozen, score, lives, b, row, ix, iy, hit, home, msg;
    std::string houses;
    int actors;
    std::string sounds;
};

std::vector<Row> runScript(const std::string& script)
{
    // Tests run in processes of their own and at the same time: the name keeps them apart.
    std::string path = ::testing::TempDir();
    path.append(::testing::UnitTest::GetInstance()->current_test_info()->name());
    path.append(".keys");
    std::ofstream(path) << script;
    HeadlessOptions options;
    options.scriptPath = path;
    options.tracePath = "-";
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(runHeadless(options, out, err), 0) << err.str();
    std::vector<Row> rows;
    std::istringstream lines(out.str());
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        Row r;
        fields >> r.tick >> r.phase >> r.frozen >> r.score >> r.lives >> r.b >> r.row >> r.ix >>
            r.iy >> r.hit >> r.home >> r.msg >> r.houses >> r.actors >> r.sounds;
        EXPECT_TRUE(fields && fields.eof()) << line;
        rows.push_back(r);
    }
    return rows;
}

constexpr int kTitle = 0;
constexpr int kLifeLost = 1;
constexpr int kPlaying = 2;
constexpr int kEnded = 3;

TEST(ScriptedRun, CrossingTimesOutAtItsExactTick)
{
    // Space at tick 3 builds the level (timer start 5120 + 1); 5000 + 40 * 539 is the first
    // tick time at or past 5121 + 21421.
    const auto rows = runScript("varnesk-keys 1\nclock 5000\n3 S\n4 -\nend 575\n");
    ASSERT_EQ(rows.size(), 575u);
    EXPECT_EQ(rows[3].phase, kTitle);
    EXPECT_EQ(rows[4].phase, kPlaying);
    EXPECT_EQ(rows[4].sounds, "+370");
    EXPECT_EQ(rows[538].lives, 3);
    EXPECT_EQ(rows[538].sounds, "-");
    EXPECT_EQ(rows[539].lives, 2);
    EXPECT_EQ(rows[539].frozen, 1);
    EXPECT_EQ(rows[539].sounds, "-370,+371");
    EXPECT_GE(rows[539].msg, 8);
    EXPECT_LE(rows[539].msg, 10);
    // A freeze of 30 ticks: the message shows in the 31st.
    EXPECT_EQ(rows[569].phase, kPlaying);
    EXPECT_EQ(rows[569].frozen, 1);
    EXPECT_EQ(rows[570].phase, kLifeLost);
    EXPECT_EQ(rows[570].frozen, 0);
}

TEST(ScriptedRun, ThreeTimeOutsEndTheGame)
{
    const auto rows = runScript("varnesk-keys 1\nclock 5000\n"
                                "3 S\n4 -\n600 S\n601 -\n1200 S\n1201 -\n1800 S\n1801 -\n"
                                "1850 S\n1852 -\n1900 S\n1901 -\nend 1905\n");
    ASSERT_EQ(rows.size(), 1905u);
    const struct
    {
        int tick, phase, frozen, lives;
    } expected[] = {
        {538, kPlaying, 0, 3},   {539, kPlaying, 1, 2},  {570, kLifeLost, 0, 2},
        {601, kPlaying, 0, 2},   {1135, kPlaying, 0, 2}, {1136, kPlaying, 1, 1},
        {1167, kLifeLost, 0, 1}, {1735, kPlaying, 0, 1}, {1736, kPlaying, 1, 0},
        {1767, kLifeLost, 0, 0}, {1801, kPlaying, 1, 0}, {1832, kEnded, 1, 0},
        {1872, kEnded, 1, 0},    {1873, kEnded, 0, 0},   {1899, kEnded, 0, 0},
        {1901, kTitle, 0, 3},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.tick);
        const Row& r = rows[static_cast<std::size_t>(e.tick)];
        EXPECT_EQ(r.phase, e.phase);
        EXPECT_EQ(r.frozen, e.frozen);
        EXPECT_EQ(r.lives, e.lives);
    }
    for (int tick : {570, 1167, 1767}) {
        EXPECT_GE(rows[static_cast<std::size_t>(tick)].msg, 8) << tick;
        EXPECT_LE(rows[static_cast<std::size_t>(tick)].msg, 10) << tick;
    }
    // The last life lost to time still passes through its message; the next start key
    // builds nothing, and the first playing update ends the game.
    EXPECT_EQ(rows[1801].sounds, "+370,+368,-370");
    // A press during the 40 frozen ticks is lost; only the new press starts a new game.
    EXPECT_EQ(rows[1900].phase, kEnded);
    EXPECT_EQ(rows[1901].score, 0);
    EXPECT_EQ(rows[1901].b, 1);
}

TEST(ScriptedRun, F1StartsANewGameOnEveryPassWhileHeld)
{
    const auto rows = runScript("varnesk-keys 1\nclock 100\n3 S\n4 -\n10 F\n12 -\nend 14\n");
    ASSERT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[10].phase, kPlaying);
    EXPECT_EQ(rows[11].phase, kTitle);
    EXPECT_EQ(rows[12].phase, kTitle);
    EXPECT_EQ(rows[11].sounds, "-");
}

} // namespace
