#include "tests/server/ServerTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>

namespace server_test {

namespace {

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
    if (!pg.problem().empty()) {
        problem = pg.problem();
        return {};
    }
    static std::atomic<int> next{0};
    const std::string name = "test_" + std::to_string(getpid()) + "_" + std::to_string(next++);
    if (!pg.createDatabase(name)) {
        problem = "cannot create database " + name;
        return {};
    }
    return pg.uri(name);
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
