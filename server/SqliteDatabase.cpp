// SQLite: one connection in WAL mode, shared by the threads of this process one statement
// sequence at a time; other processes on the same file wait for its lock for a while.

#include "server/SqlDatabase.h"

#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <mutex>
#include <thread>

namespace {

class SqliteSession : public SqlSession
{
public:
    SqliteSession(sqlite3* db, std::unique_lock<std::mutex> lock)
        : db_(db)
        , lock_(std::move(lock))
    {
    }

    SqlOutcome run(const std::string& sql, const std::vector<SqlValue>& params,
                   std::vector<SqlRow>* rows) override
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &statement,
                               nullptr) != SQLITE_OK) {
            return SqlOutcome::Failed;
        }
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int index = static_cast<int>(i + 1);
            if (const auto* number = std::get_if<std::int64_t>(&params[i])) {
                sqlite3_bind_int64(statement, index, *number);
            } else {
                const auto& text = std::get<std::string>(params[i]);
                sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT);
            }
        }
        int code = SQLITE_ROW;
        while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
            if (!rows) {
                continue;
            }
            SqlRow row;
            const int columns = sqlite3_column_count(statement);
            for (int c = 0; c < columns; ++c) {
                if (sqlite3_column_type(statement, c) == SQLITE_NULL) {
                    row.emplace_back();
                } else {
                    const auto* text =
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
                    row.emplace_back(std::string(text, sqlite3_column_bytes(statement, c)));
                }
            }
            rows->push_back(std::move(row));
        }
        const int extended = sqlite3_extended_errcode(db_);
        sqlite3_finalize(statement);
        if (code == SQLITE_DONE) {
            return SqlOutcome::Ok;
        }
        if (extended == SQLITE_CONSTRAINT_UNIQUE || extended == SQLITE_CONSTRAINT_PRIMARYKEY) {
            return SqlOutcome::Conflict;
        }
        // A failed statement inside a transaction may have ended it; the caller's ROLLBACK
        // then fails harmlessly.
        return SqlOutcome::Failed;
    }

private:
    sqlite3* db_;
    std::unique_lock<std::mutex> lock_;
};

class SqliteDatabase : public SqlDatabase
{
public:
    explicit SqliteDatabase(sqlite3* db)
        : db_(db)
    {
    }
    ~SqliteDatabase() override { sqlite3_close_v2(db_); }

    SqlDialect dialect() const override { return SqlDialect::Sqlite; }

    std::unique_ptr<SqlSession> session() override
    {
        std::unique_lock lock(mutex_);
        // A session left in a transaction by a failure must not carry it into the next one.
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return std::make_unique<SqliteSession>(db_, std::move(lock));
    }

private:
    sqlite3* db_;
    std::mutex mutex_;
};

} // namespace

std::unique_ptr<SqlDatabase> openSqliteDatabase(const std::string& path, std::string& error)
{
    std::error_code ignored;
    const std::filesystem::path file(path);
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    sqlite3* db = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (sqlite3_db_readonly(db, "main") == 1) {
        error = path + " is read-only for this user";
        sqlite3_close_v2(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 5000);
    // WAL lets readers in other processes go on while one writes; NORMAL syncing in WAL mode
    // keeps every committed registration across a crash of the process.
    char* message = nullptr;
    // Switching a new file to WAL takes its lock without waiting; another process starting
    // at the same moment makes it busy for a moment, so it is tried again for a while.
    int code = SQLITE_BUSY;
    for (int attempt = 0; attempt < 100; ++attempt) {
        sqlite3_free(message);
        message = nullptr;
        code = sqlite3_exec(db,
                            "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                            " PRAGMA cache_size=-16384;",
                            nullptr, nullptr, &message);
        if ((code & 0xFF) != SQLITE_BUSY && (code & 0xFF) != SQLITE_LOCKED) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (code != SQLITE_OK) {
        error = "cannot use " + path + ": " + (message ? message : sqlite3_errmsg(db));
        sqlite3_free(message);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return std::make_unique<SqliteDatabase>(db);
}
