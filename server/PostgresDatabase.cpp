// PostgreSQL through libpq: a pool of connections made as they are needed. A connection that
// broke (the server restarted, the network dropped) is reset when next taken, so requests
// fail while the database is gone and succeed again once it is back.

#include "server/SqlDatabase.h"

#include <libpq-fe.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

namespace {

// "?" becomes "$1", "$2", ... in order; the statements hold no quoted question marks.
std::string numberedParameters(const std::string& sql)
{
    std::string out;
    out.reserve(sql.size() + 16);
    int next = 1;
    // "a = ? AND b = ?" comes out as "a = $1 AND b = $2"; libpq counts parameters from 1.
    for (const char c : sql) {
        if (c == '?') {
            out += '$';
            out += std::to_string(next++);
        } else {
            out += c;
        }
    }
    return out;
}

// Makes a libpq message fit one log line: "a\nb\n" becomes "a b", and null becomes an empty
// string.
std::string oneLine(const char* text)
{
    std::string line = text ? text : "";
    while (!line.empty() && (line.back() == '\n' || line.back() == ' ')) {
        line.pop_back();
    }
    for (char& c : line) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return line;
}

class PostgresDatabase;

// One connection on loan from the pool, given back by the destructor. It keeps a reference to the
// database, so it must be gone before the database is.
class PostgresSession : public SqlSession
{
public:
    PostgresSession(PostgresDatabase& owner, PGconn* connection)
        : owner_(owner)
        , connection_(connection)
    {
    }
    ~PostgresSession() override;

    // Sends every parameter as text and appends the result's rows to what rows already holds; a
    // null rows discards them.
    SqlOutcome run(const std::string& sql, const std::vector<SqlValue>& params,
                   std::vector<SqlRow>* rows) override
    {
        std::vector<std::string> texts;
        texts.reserve(params.size());
        for (const auto& param : params) {
            if (const auto* number = std::get_if<std::int64_t>(&param)) {
                texts.push_back(std::to_string(*number));
            } else {
                texts.push_back(std::get<std::string>(param));
            }
        }
        // These pointers lead into texts, so they are taken only once it is complete and it must
        // stay unchanged until the last execute().
        std::vector<const char*> values;
        values.reserve(texts.size());
        for (const auto& text : texts) {
            values.push_back(text.c_str());
        }
        const std::string numbered = numberedParameters(sql);
        auto execute = [&] {
            return PQexecParams(connection_, numbered.c_str(), static_cast<int>(values.size()),
                                nullptr, values.data(), nullptr, nullptr, 0);
        };
        PGresult* result = execute();
        // A pooled connection can have died with the database while it sat idle; the first
        // statement of a session has no transaction to lose, so it is tried once more on a
        // fresh connection.
        if (fresh_ && PQstatus(connection_) == CONNECTION_BAD) {
            PQclear(result);
            PQreset(connection_);
            result = execute();
        }
        // Cleared whether or not the retry ran: a later statement may belong to a transaction, and
        // repeating it alone on a new connection would lose the statements before it.
        fresh_ = false;
        const ExecStatusType status = PQresultStatus(result);
        SqlOutcome outcome = SqlOutcome::Ok;
        if (status == PGRES_TUPLES_OK) {
            if (rows) {
                const int count = PQntuples(result);
                const int columns = PQnfields(result);
                for (int r = 0; r < count; ++r) {
                    SqlRow row;
                    for (int c = 0; c < columns; ++c) {
                        // PQgetvalue gives an empty string for NULL as well, so NULL is told apart
                        // here and becomes a default-constructed cell.
                        if (PQgetisnull(result, r, c)) {
                            row.emplace_back();
                        } else {
                            row.emplace_back(
                                std::string(PQgetvalue(result, r, c), PQgetlength(result, r, c)));
                        }
                    }
                    rows->push_back(std::move(row));
                }
            }
        } else if (status != PGRES_COMMAND_OK) {
            // The state is null when the error did not come from the server, such as a lost
            // connection. 23505 is PostgreSQL's unique violation, reported apart so that a caller
            // can tell a duplicate from a failure.
            const char* state = PQresultErrorField(result, PG_DIAG_SQLSTATE);
            outcome = state && std::strcmp(state, "23505") == 0 ? SqlOutcome::Conflict
                                                                : SqlOutcome::Failed;
        }
        PQclear(result);
        return outcome;
    }

private:
    PostgresDatabase& owner_;
    PGconn* connection_;
    bool fresh_ = true;
};

// made_ counts the connections idle and on loan together and never goes down, so a connection
// taken out must always come back through give(). mutex_ guards made_, idle_ and error_.
class PostgresDatabase : public SqlDatabase
{
public:
    PostgresDatabase(std::string uri, int poolSize)
        : uri_(std::move(uri))
        , poolSize_(poolSize < 1 ? 1 : poolSize)
    {
    }

    // Closes only the idle connections, which is all of them once every session has ended.
    ~PostgresDatabase() override
    {
        for (PGconn* connection : idle_) {
            PQfinish(connection);
        }
    }

    SqlDialect dialect() const override { return SqlDialect::Postgres; }

    std::unique_ptr<SqlSession> session() override
    {
        PGconn* connection = nullptr;
        {
            std::unique_lock lock(mutex_);
            // Blocks while all poolSize_ connections are on loan, so a thread that holds one
            // session and asks for another can end up waiting for itself.
            freed_.wait(lock, [this] { return !idle_.empty() || made_ < poolSize_; });
            if (!idle_.empty()) {
                connection = idle_.back();
                idle_.pop_back();
            } else {
                // The place is claimed under the lock and the slow connect happens outside it. Two
                // threads therefore cannot both take the last place, and others can use the pool
                // meanwhile.
                ++made_;
            }
        }
        if (!connection) {
            connection = PQconnectdb(uri_.c_str());
            // The server's notices ("already exists, skipping") are not the log's business.
            PQsetNoticeProcessor(
                connection, [](void*, const char*) {}, nullptr);
        } else if (PQstatus(connection) != CONNECTION_OK ||
                   PQtransactionStatus(connection) == PQTRANS_UNKNOWN) {
            PQreset(connection);
        }
        if (PQstatus(connection) != CONNECTION_OK) {
            {
                std::lock_guard lock(mutex_);
                error_ = oneLine(PQerrorMessage(connection));
            }
            // A connection that failed goes back too, since made_ still counts it; the next taker
            // finds it not OK and resets it.
            give(connection);
            return nullptr;
        }
        // A session left in a transaction by a failure must not carry it into the next one.
        if (PQtransactionStatus(connection) != PQTRANS_IDLE) {
            PQclear(PQexec(connection, "ROLLBACK"));
        }
        return std::make_unique<PostgresSession>(*this, connection);
    }

    void give(PGconn* connection)
    {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(connection);
        }
        freed_.notify_one();
    }

    std::string lastConnectError()
    {
        std::lock_guard lock(mutex_);
        return error_;
    }

private:
    std::string uri_;
    int poolSize_;
    int made_ = 0;
    std::vector<PGconn*> idle_;
    std::mutex mutex_;
    std::condition_variable freed_;
    std::string error_;
};

// Defined down here because give() needs the complete PostgresDatabase.
PostgresSession::~PostgresSession()
{
    owner_.give(connection_);
}

} // namespace

std::unique_ptr<SqlDatabase> openPostgresDatabase(const std::string& uri, int poolSize,
                                                  std::string& error)
{
    char* message = nullptr;
    // Checks only the form of the URL, without connecting, so a typing mistake is reported apart
    // from a server that cannot be reached.
    PQconninfoOption* options = PQconninfoParse(uri.c_str(), &message);
    if (!options) {
        error = "bad database URL: " + oneLine(message);
        PQfreemem(message);
        return nullptr;
    }
    PQconninfoFree(options);
    auto database = std::make_unique<PostgresDatabase>(uri, poolSize);
    // The temporary session proves that the database answers, then hands its connection back at
    // once, leaving it idle for the first real caller.
    if (!database->session()) {
        error = "cannot connect to PostgreSQL: " + database->lastConnectError();
        return nullptr;
    }
    return database;
}
