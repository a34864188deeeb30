/*
 * Turns the words after the program name into a CommandLineOptions, or into one line that says why
 * they cannot be used, and holds the help and version texts. parseCommandLine walks the words once
 * from left to right, and an option that takes values moves the loop index past them. The first
 * bad word ends the walk at once. Conflicts between options are looked for after the walk, so the
 * order on the command line does not matter to them. A caller must look at the error before it
 * uses the options.
 */
#include "app/CommandLine.h"

#include "base/TextReader.h"

namespace {

// Checks the combinations that cannot work; returns the complaint or an empty text.
std::string checkCombination(const CommandLineOptions& options)
{
    // The order decides which complaint wins when several apply: --headless with --record but no
    // --playdemo gets this one.
    if (options.headless && options.playdemoPath.empty()) {
        return "--headless needs --playdemo FILE";
    }
    if (options.headless && !options.recordPath.empty()) {
        return "--record records a game played in the window; it cannot be used with --headless";
    }
    // With both paths set this is reached only when --headless is off, since a headless recording
    // has already returned above.
    if (!options.recordPath.empty() && !options.playdemoPath.empty()) {
        return "--record and --playdemo cannot be used together";
    }
    if (options.timedemo && !options.headless) {
        return "--timedemo needs --headless";
    }
    return {};
}

} // namespace

CommandLineResult parseCommandLine(const std::vector<std::string>& args)
{
    CommandLineResult result;
    CommandLineOptions& options = result.options;
    // Returns a copy of result; options read before the bad word stay set in it.
    auto fail = [&result](const std::string& message) {
        result.error = message;
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // The value at offset ahead of the option, when there is one. A word that starts with
        // "--" is the next option, never a value, so an option missing its value is not fed
        // the next one; a file of such a name is given as "./--name".
        auto valueAt = [&](std::size_t ahead) -> const std::string* {
            // ahead counts from the option itself, so 1 is the word after it. A single "-" passes
            // as a value, which --trace needs for standard output.
            if (i + ahead >= args.size()) {
                return nullptr;
            }
            const std::string& value = args[i + ahead];
            return value.empty() || value.starts_with("--") ? nullptr : &value;
        };
        auto takePath = [&](std::string& target) {
            const std::string* value = valueAt(1);
            if (value == nullptr) {
                return false;
            }
            target = *value;
            // Moves the loop's own i, which the lambda holds by reference, so the value is not
            // read as an option next. arg still refers to the option's word.
            ++i;
            return true;
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--timedemo") {
            options.timedemo = true;
        } else if (arg == "--nosound") {
            options.nosound = true;
        } else if (arg == "--nomusic") {
            options.nomusic = true;
        } else if (arg == "--verbose") {
            options.verbose = true;
        } else if (arg == "--autopause" || arg == "--no-autopause") {
            // Both spellings set the optional, so either one replaces the remembered choice; the
            // last one given wins.
            options.pauseWhenInactive = arg == "--autopause";
        } else if (arg == "--record" || arg == "--playdemo" || arg == "--trace") {
            std::string& target = arg == "--record"     ? options.recordPath
                                  : arg == "--playdemo" ? options.playdemoPath
                                                        : options.tracePath;
            // A non-empty path shows that the option came before, because takePath never stores an
            // empty value.
            if (!target.empty()) {
                return fail(arg + " given twice");
            }
            if (!takePath(target)) {
                return fail(arg + " needs a file name");
            }
        } else if (arg == "--screenshot") {
            // The optional, not the number, tells whether it was given, so tick 0 counts too.
            if (options.screenshotTick) {
                return fail("--screenshot given twice");
            }
            std::uint32_t tick = 0;
            // The test for a word at offset 1 must come first: it keeps args[i + 1] in range. For
            // --screenshot 120 a.png at index 0, tick becomes 120, the path a.png and i 2, and the
            // loop goes on at 3.
            if (valueAt(1) == nullptr || !parseDecimal(std::string_view(args[i + 1]), tick) ||
                valueAt(2) == nullptr) {
                return fail("--screenshot needs a tick number and a file name");
            }
            options.screenshotTick = tick;
            options.screenshotPath = args[i + 2];
            i += 2;
        } else if (arg == "--score-host") {
            if (!takePath(options.scoreHost)) {
                return fail("--score-host needs HOST[:PORT]");
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return fail("unknown option '" + arg + "' (try --help)");
        } else {
            return fail("unexpected argument '" + arg + "' (try --help)");
        }
    }
    // Asking for help or the version skips the combination check, so --help --headless is no
    // error; an unknown word has already failed above.
    if (options.help || options.version) {
        return result;
    }
    result.error = checkCombination(options);
    return result;
}

std::string helpText()
{
    // The last line tells the user the rule that valueAt keeps; the two must change together.
    return "Usage: varnesk-rescue [OPTION]...\n"
           "Guide the people across the roads and the river to their houses.\n"
           "Space or Return starts, the cursor keys steer, F1 starts a new game, P pauses.\n"
           "Volume: - and + (or Ctrl+Up and Ctrl+Down), M mutes; F12 saves a screenshot.\n"
           "\n"
           "  --help                  show this help and exit\n"
           "  --version               show the version and exit\n"
           "  --nosound               play without sound\n"
           "  --nomusic               play the sound effects without the music\n"
           "  --verbose               show the sound system's own messages\n"
           "  --autopause             pause when the window is minimised or loses the\n"
           "                          focus (the default; remembered)\n"
           "  --no-autopause          play on when the window loses the focus (remembered)\n"
           "  --record FILE           record the game played in the window as a demo\n"
           "  --playdemo FILE         replay a recorded demo or a key script\n"
           "  --headless              run without a window, sound or real clock\n"
           "                          (needs --playdemo)\n"
           "  --trace FILE            write one line of game state per tick ('-' for\n"
           "                          standard output)\n"
           "  --timedemo              with --headless: run as fast as possible and report\n"
           "                          the speed\n"
           "  --screenshot TICK FILE  save the playfield after that tick as a PNG picture\n"
           "  --score-host HOST[:PORT]\n"
           "                          send scores to this server for this run (also\n"
           "                          https://HOST[:PORT])\n"
           "\n"
           "A value never starts with --: give a file of such a name as ./--name.\n";
}

std::string versionText()
{
    return std::string("varnesk-rescue ") + VARNESK_VERSION_TEXT + "\n";
}
