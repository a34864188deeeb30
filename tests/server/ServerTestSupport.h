#pragma once
// What the score service's tests share: one PostgreSQL cluster for the whole run, fresh
// stores of either kind, temporary folders, and forms made the way the game makes them.

#include "online/ScoreForm.h"
#include "server/Store.h"
#include "tests/server/PostgresCluster.h"

#include <memory>
#include <string>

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

inline const FieldKey kKey = *parseFieldKey("4B656C7661726131");

// The body of a game's form for these values.
std::string gameForm(const std::string& login, const std::string& password, std::int32_t score,
                     std::int32_t gameTime = 60000, std::int32_t totalTime = 120000,
                     const FieldKey& key = kKey);

} // namespace server_test
