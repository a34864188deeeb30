#pragma once
// The little the store needs from a database: run one parameterised statement on a session
// and read its rows as text. SQLite and PostgreSQL each provide one; the store's logic above
// it is written once.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::int64_t, std::string>;
using SqlRow = std::vector<std::optional<std::string>>;

enum class SqlOutcome
{
    Ok,
    // A unique constraint refused the row.
    Conflict,
    // The database is unreachable or refused the statement.
    Failed,
};

enum class SqlDialect
{
    Sqlite,
    Postgres,
};

// One connection for the time a store operation needs it; statements on one session run in
// order, so BEGIN ... COMMIT on it is one transaction.
class SqlSession
{
public:
    virtual ~SqlSession() = default;
    // Parameters are written "?" in the statement, in order.
    virtual SqlOutcome run(const std::string& sql, const std::vector<SqlValue>& params,
                           std::vector<SqlRow>* rows = nullptr) = 0;
};

class SqlDatabase
{
public:
    virtual ~SqlDatabase() = default;
    virtual SqlDialect dialect() const = 0;
    // nullptr when no connection can be had now.
    virtual std::unique_ptr<SqlSession> session() = 0;
};

// "sqlite:PATH"; the file and its folder are made when missing.
std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path, std::string& error);
// A libpq connection URI; `poolSize` connections at most, made as they are needed.
std::unique_ptr<SqlDatabase> openPostgresDatabase(const std::string& uri, int poolSize,
                                                  std::string& error);
