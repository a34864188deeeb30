#pragma once
// What the score service's tests share: one PostgreSQL cluster for the whole run, fresh
// stores of either kind, temporary folders, the server's data folder and command line, and
// forms made the way the game makes them.

#include "online/ScoreForm.h"
#include "server/Store.h"
#include "tests/server/PostgresCluster.h"
#include "tests/server/ServerProcess.h"

#include <memory>
#include <string>
#include <vector>

namespace server_test {

// Started at the first use, stopped and removed when the test program ends.
PostgresCluster& cluster();

enum class Backend
{
    Sqlite,
    Postgres,
};

std::string backendName(Backend backend);

class TempDir
{
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// A database URL of the given kind that no other test uses; "" (and a reason in `problem`)
// when PostgreSQL cannot run here.
std::string freshDatabaseUrl(Backend backend, const TempDir& dir, std::string& problem);

// A data folder of kelvara-server with its settings file written, and the server's command
// line on it: for the operator commands and for starting the process alike.
class ServerFolder
{
public:
    ServerFolder(const std::string& dataDir, const std::string& settings,
                 const std::string& databaseUrl = {});
    const std::vector<std::string>& options() const { return options_; }
    ProgramRun command(const std::vector<std::string>& words, const std::string& input = {}) const;
    // The rows that `scores list` prints.
    int storedRows() const;

private:
    std::vector<std::string> options_;
};

inline const FieldKey kKey = *parseFieldKey("4B656C7661726131");

// The body of a game's form for these values.
std::string gameForm(const std::string& login, const std::string& password, std::int32_t score,
                     std::int32_t gameTime = 60000, std::int32_t totalTime = 120000,
                     const FieldKey& key = kKey);

} // namespace server_test
