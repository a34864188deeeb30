/*
 * Builds what the storage and server tests stand on: databases, temporary folders, command lines
 * and form bodies. A PostgreSQL cluster is made only at the first request for it, is shared by
 * later requests, and goes down in the test environment's TearDown. A database that cannot be had
 * comes back as an empty URL with a reason, so that the calling test can report it.
 */
#include "tests/server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>

namespace server_test {

namespace {

// A function-local static is ready at its first use, whatever order the globals of different files
// are initialised in.
std::unique_ptr<PostgresCluster>& clusterSlot()
{
    static std::unique_ptr<PostgresCluster> slot;
    return slot;
}

class ClusterEnvironment : public ::testing::Environment
{
public:
    void TearDown() override { clusterSlot().reset(); }
};

// Registered during static initialisation, thus before the tests run; googletest takes ownership
// of the object and deletes it.
[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ClusterEnvironment);

} // namespace

PostgresCluster& cluster()
{
    if (!clusterSlot()) {
        clusterSlot() = std::make_unique<PostgresCluster>();
    }
    return *clusterSlot();
}

std::string backendName(Backend backend)
{
    return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

TempDir::TempDir()
{
    // mkdtemp replaces the X's in place, so this must be a writable array.
    char pattern[] = "/tmp/kelvara-test-XXXXXX";
    path_ = mkdtemp(pattern) ? pattern : "";
}

TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string freshDatabaseUrl(Backend backend, const TempDir& dir, std::string& problem)
{
    if (backend == Backend::Sqlite) {
        return "sqlite:" + dir.path() + "/store.sqlite3";
    }
    PostgresCluster& pg = cluster();
    // A cluster that reported a problem stays in the slot, so later tests get its reason without
    // another one being built.
    if (!pg.problem().empty()) {
        problem = pg.problem();
        return {};
    }
    static std::atomic<int> next{0};
    // Process id and counter keep the names apart, as in test_4711_0 and test_4711_1.
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(next++);
    if (!pg.createDatabase(name)) {
        problem = "cannot create database " + name;
        return {};
    }
    return pg.uri(name);
}

ServerFolder::ServerFolder(const std::string& dataDir, const std::string& settings,
                           const std::string& databaseUrl)
{
    // The temporary stream closes at the end of the statement, so the settings are written out
    // before a command reads them.
    std::ofstream(dataDir + "/server.ini") << settings;
    options_ = {"--config", dataDir + "/server.ini", "--data", dataDir};
    if (!databaseUrl.empty()) {
        options_.push_back("--database");
        options_.push_back(databaseUrl);
    }
}

ProgramRun ServerFolder::command(const std::vector<std::string>& words,
                                 const std::string& input) const
{
    std::vector<std::string> args = {KELVARA_SERVER_PATH};
    args.insert(args.end(), options_.begin(), options_.end());
    args.insert(args.end(), words.begin(), words.end());
    return runProgram(args, input);
}

int ServerFolder::storedRows() const
{
    const std::string out = command({"scores", "list"}).out;
    return static_cast<int>(std::count(out.begin(), out.end(), '\n'));
}

std::string gameForm(const std::string& login, const std::string& password, std::int32_t score,
                     std::int32_t gameTime, std::int32_t totalTime, const FieldKey& key)
{
    SubmissionRecord record;
    record.login = login;
    record.password = password;
    record.score = score;
    record.gameTime = gameTime;
    record.totalTime = totalTime;
    FormValues values;
    values.gameId = 17;
    values.speed = 123456;
    values.systemText = "CPU UNKNOWN Ver 6.1 Build 0";
    values.fileCrc = 771566984;
    values.fileLength = 9;
    values.computerIdText = "03020100-0504-0706-0809-0A0B0C0D0E0F";
    return buildFormBody(record, values, key);
}

} // namespace server_test
