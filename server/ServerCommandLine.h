#pragma once
// kelvara-server's options and commands. The forms are fixed, since scripts drive them:
//   kelvara-server [OPTIONS]                         serve
//   kelvara-server [OPTIONS] member add LOGIN [--name NAME]
//   kelvara-server [OPTIONS] member list | member remove LOGIN | scores list

#include "server/Config.h"

#include <optional>
#include <string>
#include <vector>

enum class ServerCommand
{
    Serve,
    MemberAdd,
    MemberList,
    MemberRemove,
    ScoresList,
};

struct ServerCommandLine
{
    bool help = false;
    bool version = false;
    std::string configPath;
    std::optional<std::string> listen;
    std::optional<std::string> dataDir;
    std::optional<std::string> databaseUrl;
    std::optional<std::string> fieldKey;
    ServerCommand command = ServerCommand::Serve;
    std::string login;
    std::string name;
    // Empty when the line is good; otherwise one line that says what is wrong.
    std::string error;
};

// args without the program name.
ServerCommandLine parseServerCommandLine(const std::vector<std::string>& args);

// The settings in force: defaults, then the file, then the options. False and a one-line
// reason on a bad file or a bad option value.
bool resolveServerConfig(const ServerCommandLine& line, ServerConfig& config, std::string& error);

std::string serverHelpText();
