/*
 * Checks the command line parser by handing it argument lists and comparing the options or the
 * error text it returns. An empty error means the arguments were accepted. Where many inputs share
 * one rule, they sit in a table that a loop runs through, and the trace label tells which row
 * failed. The help and version texts are checked here as well.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandLine, ReadsEveryOption)
{
    const CommandLineResult result =
        parseCommandLine({"--headless", "--playdemo", "game.demo", "--trace", "-", "--timedemo",
                          "--screenshot", "120", "shot.png", "--nosound"});
    // ASSERT ends the test here, so a refused line shows its error text instead of a string of
    // failed options.
    ASSERT_EQ(result.error, "");
    const CommandLineOptions& o = result.options;
    EXPECT_TRUE(o.headless);
    EXPECT_TRUE(o.timedemo);
    EXPECT_TRUE(o.nosound);
    EXPECT_EQ(o.playdemoPath, "game.demo");
    EXPECT_EQ(o.tracePath, "-");
    // Must be an ASSERT, as the next line dereferences the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(o.screenshotTick);
    EXPECT_EQ(*o.screenshotTick, 120u);
    EXPECT_EQ(o.screenshotPath, "shot.png");

    EXPECT_EQ(parseCommandLine({"--record", "out.demo"}).options.recordPath, "out.demo");
    EXPECT_EQ(parseCommandLine({}).error, "");
}

TEST(CommandLine, PlayerOptions)
{
    const struct
    {
        std::vector<std::string> args;
        bool nomusic;
        bool verbose;
        // Three states: empty when neither option is given, so a caller can tell "not said" from
        // an explicit yes or no.
        std::optional<bool> pauseWhenInactive;
    } cases[] = {
        {{}, false, false, std::nullopt},
        {{"--nomusic"}, true, false, std::nullopt},
        {{"--verbose", "--nosound"}, false, true, std::nullopt},
        {{"--no-autopause"}, false, false, false},
        {{"--autopause"}, false, false, true},
        {{"--autopause", "--no-autopause"}, false, false, false}, // the last one counts
    };
    for (const auto& c : cases) {
        // An empty row has no front() to read, so it gets a label of its own.
        SCOPED_TRACE(c.args.empty() ? "none" : c.args.front());
        const CommandLineResult result = parseCommandLine(c.args);
        ASSERT_EQ(result.error, "");
        EXPECT_EQ(result.options.nomusic, c.nomusic);
        EXPECT_EQ(result.options.verbose, c.verbose);
        EXPECT_EQ(result.options.pauseWhenInactive, c.pauseWhenInactive);
    }
    // The two spaces after the name make the search match the whole option in the help's list, not
    // the start of a longer one.
    for (const char* option : {"--nomusic", "--verbose", "--autopause", "--no-autopause"}) {
        EXPECT_NE(helpText().find(std::string(option) + "  "), std::string::npos) << option;
    }
}

TEST(CommandLine, HelpAndVersionWinOverEverythingElse)
{
    EXPECT_TRUE(parseCommandLine({"--help"}).options.help);
    EXPECT_TRUE(parseCommandLine({"--timedemo", "--version"}).options.version);
    // On its own --headless is refused, as the next test shows, so an empty error here proves that
    // help wins over that check.
    EXPECT_EQ(parseCommandLine({"--headless", "--help"}).error, "");
    EXPECT_NE(helpText().find("--nosound  "), std::string::npos);
    EXPECT_NE(helpText().find("play without sound"), std::string::npos);
    EXPECT_EQ(versionText(), std::string("varnesk-rescue ") + VARNESK_VERSION_TEXT + "\n");
}

TEST(CommandLine, RejectsWhatCannotWorkWithOneLine)
{
    // The first rows are bad on their own: unknown, stray, without a value, given twice, or with a
    // tick that is no number, negative or too large for 32 bits. The last four hold well-formed
    // options that do not go together, such as --headless with no demo to play, or recording while
    // playing.
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"stray"},
        {"--record"},
        {"--playdemo", ""},
        {"--trace", "a", "--trace", "b"},
        {"--screenshot", "12"},
        {"--screenshot", "twelve", "shot.png"},
        {"--screenshot", "-1", "shot.png"},
        {"--screenshot", "99999999999", "shot.png"},
        {"--headless"},
        {"--headless", "--playdemo", "a", "--record", "b"},
        {"--record", "a", "--playdemo", "b"},
        {"--timedemo", "--playdemo", "a"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? "" : args[0] + " ...");
        const std::string error = parseCommandLine(args).error;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.find('\n'), std::string::npos);
    }
    EXPECT_EQ(parseCommandLine({"--bogus"}).error, "unknown option '--bogus' (try --help)");
}

// An option missing its value never takes the next option for it; a file whose name starts
// with "--" is given with its folder.
TEST(CommandLine, AValueNeverStartsWithTwoDashes)
{
    const std::vector<std::vector<std::string>> refused = {
        {"--headless", "--playdemo", "a", "--trace", "--timedemo"},
        {"--playdemo", "--nosound"},
        {"--record", "--trace", "t"},
        {"--headless", "--playdemo", "a", "--screenshot", "5", "--timedemo"},
        {"--headless", "--playdemo", "a", "--screenshot", "--5", "s.png"},
    };
    for (const auto& args : refused) {
        // Labels the row with its last argument but one, "--trace" for the first row. The size
        // check keeps a row of one argument from wrapping the unsigned index.
        SCOPED_TRACE(args.size() > 1 ? args[args.size() - 2] : args[0]);
        const CommandLineResult result = parseCommandLine(args);
        // The word is checked because an error alone would prove too little: if --record took
        // "--trace" as its file, the leftover "t" would still be refused, but as a stray argument.
        EXPECT_NE(result.error.find("needs"), std::string::npos) << result.error;
    }
    EXPECT_EQ(parseCommandLine({"--headless", "--playdemo", "a", "--trace", "--timedemo"}).error,
              "--trace needs a file name");

    // A single leading dash is allowed in a value, so "-" and "-shot.png" pass, and "./--odd"
    // passes because it starts with a dot.
    const CommandLineResult named = parseCommandLine(
        {"--headless", "--playdemo", "./--odd", "--trace", "-", "--screenshot", "3", "-shot.png"});
    EXPECT_EQ(named.error, "");
    EXPECT_EQ(named.options.playdemoPath, "./--odd");
    EXPECT_EQ(named.options.tracePath, "-");
    EXPECT_EQ(named.options.screenshotPath, "-shot.png");
}

} // namespace
