/*
 * Reads options and command words in one pass, then lays the options over the other settings. The
 * parser only records what was given: it opens no file and checks no address or key, which is left
 * to resolveServerConfig. That function applies defaults, file and options in turn, so the later
 * source wins. Check line.error before resolving, because a line with an error may be only partly
 * filled.
 */
#include "server/ServerCommandLine.h"

ServerCommandLine parseServerCommandLine(const std::vector<std::string>& args)
{
    ServerCommandLine line;
    std::vector<std::string> words;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            line.help = true;
            // Parsing goes on, so help can be set together with an error found later in the line.
            continue;
        }
        if (arg == "--version") {
            line.version = true;
            continue;
        }
        // One of the two is set by the time a value is read. The optional targets keep "not given"
        // apart from "given but empty"; for the plain strings, empty means not given.
        std::optional<std::string>* target = nullptr;
        std::string* plain = nullptr;
        if (arg == "--config") {
            plain = &line.configPath;
        } else if (arg == "--listen") {
            target = &line.listen;
        } else if (arg == "--data") {
            target = &line.dataDir;
        } else if (arg == "--database") {
            target = &line.databaseUrl;
        } else if (arg == "--field-key") {
            target = &line.fieldKey;
        } else if (arg == "--name") {
            plain = &line.name;
        } else if (arg.starts_with("-")) {
            line.error = "unknown option " + arg;
            return line;
        } else {
            // Words are gathered wherever they stand, so options may come before, between or after
            // the parts of a command.
            words.push_back(arg);
            continue;
        }
        if (i + 1 >= args.size()) {
            line.error = arg + " needs a value";
            return line;
        }
        // The increment steps over the value, so the loop does not read it again as an option or
        // word. The value may itself begin with a dash.
        if (plain) {
            *plain = args[++i];
        } else {
            *target = args[++i];
        }
    }
    const bool nameGiven = !line.name.empty();
    // No words means serve. The other commands need an exact word count, so "member add" without a
    // login ends up as an unknown command.
    if (words.empty()) {
        line.command = ServerCommand::Serve;
    } else if (words.size() == 3 && words[0] == "member" && words[1] == "add") {
        line.command = ServerCommand::MemberAdd;
        line.login = words[2];
    } else if (words.size() == 2 && words[0] == "member" && words[1] == "list") {
        line.command = ServerCommand::MemberList;
    } else if (words.size() == 3 && words[0] == "member" && words[1] == "remove") {
        line.command = ServerCommand::MemberRemove;
        line.login = words[2];
    } else if (words.size() == 2 && words[0] == "scores" && words[1] == "list") {
        line.command = ServerCommand::ScoresList;
    } else {
        std::string joined;
        for (const auto& word : words) {
            joined += (joined.empty() ? "" : " ") + word;
        }
        line.error = "unknown command: " + joined;
        return line;
    }
    if (nameGiven && line.command != ServerCommand::MemberAdd) {
        line.error = "--name goes with member add";
    }
    return line;
}

bool resolveServerConfig(const ServerCommandLine& line, ServerConfig& config, std::string& error)
{
    // config is overwritten from the start, so after a false return it holds a partial mix and not
    // the caller's earlier values.
    config = defaultServerConfig();
    if (!line.configPath.empty() && !readServerConfigFile(line.configPath, config, error)) {
        return false;
    }
    // The host and port are written straight into config, over whatever the file set.
    if (line.listen && !parseListenAddress(*line.listen, config.listenHost, config.listenPort)) {
        error = "--listen wants HOST:PORT, not " + *line.listen;
        return false;
    }
    if (line.dataDir) {
        config.dataDir = *line.dataDir;
    }
    if (line.databaseUrl) {
        config.databaseUrl = *line.databaseUrl;
    }
    if (line.fieldKey) {
        const auto key = parseFieldKey(*line.fieldKey);
        if (!key) {
            error = "--field-key wants 16 hexadecimal digits";
            return false;
        }
        config.fieldKey = *key;
    }
    // Tested after file and options, since either may have set the folder to empty text.
    if (config.dataDir.empty()) {
        error = "no data folder";
        return false;
    }
    // Runs last so that it works on the final values, with the data folder known to be non-empty.
    completeServerConfig(config);
    return true;
}

std::string serverHelpText()
{
    return "Usage: kelvara-server [OPTIONS] [COMMAND]\n"
           "The Kelvara score service: registrations from the game, members, score lists.\n"
           "\n"
           "Options (each overrides the configuration file):\n"
           "  --config FILE       read settings from this INI file\n"
           "  --listen HOST:PORT  address to serve on (port 0 picks a free one)\n"
           "  --data DIR          data folder (the SQLite file, mails)\n"
           "  --database URL      sqlite:PATH or postgresql://...\n"
           "  --field-key HEX16   the key the game encodes its form with\n"
           "  --help, --version\n"
           "\n"
           "Commands (without one, the server serves until SIGTERM or SIGINT):\n"
           "  member add LOGIN [--name NAME]   add a member; the password is read from\n"
           "                                   standard input (one line)\n"
           "  member list                      login, name, date joined; tab-separated\n"
           "  member remove LOGIN              remove a member and their scores\n"
           "  scores list                      every registration, oldest first\n";
}
