// The store's logic, written once over SqlDatabase: the schema and its migrations, and every
// operation as parameterised statements that both SQLite and PostgreSQL understand.

#include "base/AsciiCase.h"
#include "server/SqlDatabase.h"
#include "server/Store.h"

#include <sodium.h>

#include <charconv>
#include <ctime>

namespace {

// One schema step, with its statements spelled out for each dialect. The two lists must lead to
// the same tables and columns, because the queries below are shared.
struct Migration
{
    int version;
    std::vector<std::string> sqlite;
    std::vector<std::string> postgres;
};

// Append only: a released migration is never changed, a new version is added below it.
const std::vector<Migration>& migrations()
{
    // Versions must rise down the list. migrate() compares each with the highest one recorded, so
    // a lower number added later would be skipped on databases that are already past it. The
    // dialects differ in how ids are generated and in integer width: PostgreSQL's INTEGER is
    // signed 32-bit, so ids, times and the unsigned checksum and length need BIGINT there.
    static const std::vector<Migration> all = {
        {1,
         {
             "CREATE TABLE members (id INTEGER PRIMARY KEY AUTOINCREMENT, login TEXT NOT NULL,"
             " login_key TEXT NOT NULL UNIQUE, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL, joined_at INTEGER NOT NULL,"
             " confirmed INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE tokens (kind INTEGER NOT NULL, digest TEXT NOT NULL,"
             " member_id INTEGER NOT NULL REFERENCES members(id),"
             " expires_at INTEGER NOT NULL, PRIMARY KEY (kind, digest))",
             "CREATE TABLE registrations (id INTEGER PRIMARY KEY AUTOINCREMENT,"
             " member_id INTEGER NOT NULL REFERENCES members(id), score INTEGER NOT NULL,"
             " game_time INTEGER NOT NULL, total_time INTEGER NOT NULL, speed INTEGER NOT NULL,"
             " computer_id TEXT NOT NULL, system_text TEXT NOT NULL,"
             " file_crc INTEGER NOT NULL, file_length INTEGER NOT NULL,"
             " received_at INTEGER NOT NULL, form_digest TEXT NOT NULL UNIQUE,"
             " result_code INTEGER NOT NULL)",
             "CREATE INDEX registrations_by_member ON registrations (member_id, received_at)",
             "CREATE INDEX registrations_by_time ON registrations (received_at)",
             "CREATE TABLE secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
         },
         {
             "CREATE TABLE members (id BIGSERIAL PRIMARY KEY, login TEXT NOT NULL,"
             " login_key TEXT NOT NULL UNIQUE, name TEXT NOT NULL, name_key TEXT NOT NULL UNIQUE,"
             " password_hash TEXT NOT NULL, joined_at BIGINT NOT NULL,"
             " confirmed INTEGER NOT NULL DEFAULT 0)",
             "CREATE TABLE tokens (kind INTEGER NOT NULL, digest TEXT NOT NULL,"
             " member_id BIGINT NOT NULL REFERENCES members(id),"
             " expires_at BIGINT NOT NULL, PRIMARY KEY (kind, digest))",
             "CREATE TABLE registrations (id BIGSERIAL PRIMARY KEY,"
             " member_id BIGINT NOT NULL REFERENCES members(id), score INTEGER NOT NULL,"
             " game_time INTEGER NOT NULL, total_time INTEGER NOT NULL, speed INTEGER NOT NULL,"
             " computer_id TEXT NOT NULL, system_text TEXT NOT NULL,"
             " file_crc BIGINT NOT NULL, file_length BIGINT NOT NULL,"
             " received_at BIGINT NOT NULL, form_digest TEXT NOT NULL UNIQUE,"
             " result_code INTEGER NOT NULL)",
             "CREATE INDEX registrations_by_member ON registrations (member_id, received_at)",
             "CREATE INDEX registrations_by_time ON registrations (received_at)",
             "CREATE TABLE secrets (name TEXT PRIMARY KEY, value TEXT NOT NULL)",
         }},
        // A member's best score, and the lists, without reading every registration.
        {2,
         {"CREATE INDEX registrations_by_member_score ON registrations (member_id, score)"},
         {"CREATE INDEX registrations_by_member_score ON registrations (member_id, score)"}},
    };
    return all;
}

// Reads a column as an integer. NULL, text that does not start with a number and a value out of
// range all give 0, so a caller for whom NULL means something else must test for it first, as
// bestScore does.
std::int64_t number(const std::optional<std::string>& text)
{
    std::int64_t value = 0;
    if (text) {
        std::from_chars(text->data(), text->data() + text->size(), value);
    }
    return value;
}

// Failed, like any value outside the enum, ends up as Unavailable, so callers see one status for a
// lost connection and for a refused statement.
StoreStatus statusOf(SqlOutcome outcome)
{
    switch (outcome) {
    case SqlOutcome::Ok:
        return StoreStatus::Ok;
    case SqlOutcome::Conflict:
        return StoreStatus::Conflict;
    case SqlOutcome::Failed:
        break;
    }
    return StoreStatus::Unavailable;
}

// Holds the FROM clause as well, so a query adds only SELECT in front and its conditions behind.
// The column order is the index order in memberFrom; change both together.
const char* const kMemberColumns =
    "id, login, name, password_hash, joined_at, confirmed FROM members";

// Needs a row of the six columns above, as it indexes without checking the size. NULL text becomes
// an empty string.
Member memberFrom(const SqlRow& row)
{
    Member member;
    member.id = number(row[0]);
    member.login = row[1].value_or("");
    member.name = row[2].value_or("");
    member.passwordHash = row[3].value_or("");
    member.joinedAt = number(row[4]);
    member.confirmed = number(row[5]) != 0;
    return member;
}

// Thirteen columns, read by position 0 to 12 in registrationFrom. A column put in the middle
// shifts all the later indexes.
const char* const kRegistrationColumns =
    "id, member_id, score, game_time, total_time, speed, computer_id, system_text, file_crc,"
    " file_length, received_at, form_digest, result_code FROM registrations";

Registration registrationFrom(const SqlRow& row)
{
    Registration r;
    r.id = number(row[0]);
    r.memberId = number(row[1]);
    r.score = static_cast<std::int32_t>(number(row[2]));
    r.gameTime = static_cast<std::int32_t>(number(row[3]));
    r.totalTime = static_cast<std::int32_t>(number(row[4]));
    r.speed = static_cast<std::int32_t>(number(row[5]));
    r.computerId = row[6].value_or("");
    r.systemText = row[7].value_or("");
    // Checksum and length travel as 64-bit numbers and are narrowed back here, so 4000000000
    // survives although it does not fit a signed 32-bit integer.
    r.fileCrc = static_cast<std::uint32_t>(number(row[8]));
    r.fileLength = static_cast<std::uint32_t>(number(row[9]));
    r.receivedAt = number(row[10]);
    r.formDigest = row[11].value_or("");
    r.resultCode = static_cast<std::int32_t>(number(row[12]));
    return r;
}

// Holds no state but the database, so each call takes its own session and gives it up on return.
// Single statements go through runAlone; operations of several statements keep one session, with
// an explicit transaction where all must succeed or none.
class SqlStore : public Store
{
public:
    explicit SqlStore(std::unique_ptr<SqlDatabase> database)
        : db_(std::move(database))
    {
    }

    // Brings the schema up to the newest version in a single transaction. If any step fails,
    // everything done in this call is undone, including versions that had already gone through,
    // and the next call starts from the same point.
    StoreStatus migrate() override
    {
        auto session = db_->session();
        if (!session) {
            return StoreStatus::Unavailable;
        }
        // SQLite's BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait
        // for the first write. PostgreSQL has no such form and gets its lock from a separate
        // statement below.
        const bool postgres = db_->dialect() == SqlDialect::Postgres;
        // One process migrates at a time; the others wait and then find nothing to do.
        if (session->run(postgres ? "BEGIN" : "BEGIN IMMEDIATE", {}) != SqlOutcome::Ok) {
            return StoreStatus::Unavailable;
        }
        // Ends the open transaction, whatever the rollback itself returns. Every failure after
        // BEGIN has to leave through here.
        auto fail = [&session] {
            session->run("ROLLBACK", {});
            return StoreStatus::Unavailable;
        };
        // An advisory lock only holds back those who ask for the same number, so all processes
        // must keep using this one. The xact form is released by COMMIT or ROLLBACK, with no
        // unlock call.
        if (postgres &&
            session->run("SELECT pg_advisory_xact_lock(727001)", {}, nullptr) != SqlOutcome::Ok) {
            return fail();
        }
        // Comes after the lock, so two processes starting on an empty database do not both try to
        // create the table.
        if (session->run("CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER "
                         "PRIMARY KEY, applied_at BIGINT NOT NULL)",
                         {}) != SqlOutcome::Ok) {
            return fail();
        }
        std::vector<SqlRow> rows;
        // MAX over an empty table is NULL, which COALESCE turns into 0, so a new database runs
        // every migration. The read must follow the lock: a process that waited then sees the
        // versions the first one recorded.
        if (session->run("SELECT COALESCE(MAX(version), 0) FROM schema_migrations", {}, &rows) !=
                SqlOutcome::Ok ||
            rows.empty()) {
            return fail();
        }
        const std::int64_t current = number(rows[0][0]);
        for (const Migration& migration : migrations()) {
            // With version 1 recorded, 1 is skipped and only 2 runs.
            if (migration.version <= current) {
                continue;
            }
            for (const std::string& sql : postgres ? migration.postgres : migration.sqlite) {
                if (session->run(sql, {}) != SqlOutcome::Ok) {
                    return fail();
                }
            }
            // Recorded in the same transaction as the statements, so a version is never marked as
            // applied without its tables and indexes.
            if (session->run("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
                             {std::int64_t{migration.version},
                              static_cast<std::int64_t>(std::time(nullptr))}) != SqlOutcome::Ok) {
                return fail();
            }
        }
        // Nothing counts until this succeeds, so a failed COMMIT is reported as a failure of the
        // whole migration.
        return statusOf(session->run("COMMIT", {}));
    }

    // The unique keys are lower-case copies of login and name. With "Anna" present, adding "ANNA"
    // gives Conflict, and so does a new login with a name already taken. The id in member is
    // ignored; the database assigns one and RETURNING brings it back.
    StoreResult<std::int64_t> addMember(const Member& member) override
    {
        std::vector<SqlRow> rows;
        const SqlOutcome outcome = runAlone(
            "INSERT INTO members (login, login_key, name, name_key, password_hash, joined_at,"
            " confirmed) VALUES (?, ?, ?, ?, ?, ?, ?) RETURNING id",
            {member.login, lowerAscii(member.login), member.name, lowerAscii(member.name),
             member.passwordHash, member.joinedAt, std::int64_t{member.confirmed ? 1 : 0}},
            &rows);
        // Ok without a row would leave no id to return, so it is turned into a failure. Conflict
        // passes through unchanged.
        if (outcome != SqlOutcome::Ok || rows.empty()) {
            return {statusOf(outcome == SqlOutcome::Ok ? SqlOutcome::Failed : outcome), 0};
        }
        return {StoreStatus::Ok, number(rows[0][0])};
    }

    // Lowers the login just as addMember does for login_key; the two must stay alike or members
    // could not be found.
    StoreResult<Member> findMember(std::string_view login) override
    {
        return oneMember(std::string("SELECT ") + kMemberColumns + " WHERE login_key = ?",
                         {lowerAscii(login)});
    }

    StoreResult<Member> memberById(std::int64_t id) override
    {
        return oneMember(std::string("SELECT ") + kMemberColumns + " WHERE id = ?", {id});
    }

    StoreResult<Member> memberByName(std::string_view name) override
    {
        return oneMember(std::string("SELECT ") + kMemberColumns + " WHERE name_key = ?",
                         {lowerAscii(name)});
    }

    // Oldest member first, with the id settling equal join times so that the order is the same on
    // each call.
    StoreResult<std::vector<Member>> members() override
    {
        std::vector<SqlRow> rows;
        if (runAlone(std::string("SELECT ") + kMemberColumns + " ORDER BY joined_at, id", {},
                     &rows) != SqlOutcome::Ok) {
            return {};
        }
        StoreResult<std::vector<Member>> result{StoreStatus::Ok, {}};
        for (const SqlRow& row : rows) {
            result.value.push_back(memberFrom(row));
        }
        return result;
    }

    // Removes the member with their tokens and registrations in one transaction, so no reader
    // finds a member half removed. The login is matched without regard to case.
    StoreStatus removeMember(std::string_view login) override
    {
        auto session = db_->session();
        if (!session || session->run("BEGIN", {}) != SqlOutcome::Ok) {
            return StoreStatus::Unavailable;
        }
        const std::string key = lowerAscii(login);
        std::vector<SqlRow> rows;
        if (session->run("SELECT id FROM members WHERE login_key = ?", {key}, &rows) !=
            SqlOutcome::Ok) {
            session->run("ROLLBACK", {});
            return StoreStatus::Unavailable;
        }
        // Nothing has been changed yet; the rollback only closes the transaction.
        if (rows.empty()) {
            session->run("ROLLBACK", {});
            return StoreStatus::NotFound;
        }
        const std::int64_t id = number(rows[0][0]);
        // Rows that refer to the member go first, because an enforced foreign key would refuse to
        // delete a member still referred to. A new table with a member_id needs its own line
        // before the last one.
        for (const char* sql : {"DELETE FROM tokens WHERE member_id = ?",
                                "DELETE FROM registrations WHERE member_id = ?",
                                "DELETE FROM members WHERE id = ?"}) {
            if (session->run(sql, {id}) != SqlOutcome::Ok) {
                session->run("ROLLBACK", {});
                return StoreStatus::Unavailable;
            }
        }
        return statusOf(session->run("COMMIT", {}));
    }

    // RETURNING id is there for changeOne, which takes the returned row as proof that the member
    // exists.
    StoreStatus setPasswordHash(std::int64_t memberId, const std::string& hash) override
    {
        return changeOne("UPDATE members SET password_hash = ? WHERE id = ? RETURNING id",
                         {hash, memberId});
    }

    // Confirming twice is Ok both times, as the update still matches the row.
    StoreStatus confirmMember(std::int64_t memberId) override
    {
        return changeOne("UPDATE members SET confirmed = 1 WHERE id = ? RETURNING id", {memberId});
    }

    // Only the digest is stored, so takeToken must be given one made the same way. The same kind
    // and digest twice gives Conflict, from the table's primary key.
    StoreStatus addToken(TokenKind kind, const std::string& tokenDigest, std::int64_t memberId,
                         UnixTime expiresAt) override
    {
        return statusOf(
            runAlone("INSERT INTO tokens (kind, digest, member_id, expires_at) VALUES (?, ?, ?, ?)",
                     {static_cast<std::int64_t>(kind), tokenDigest, memberId, expiresAt}));
    }

    // A token works once. Deleting and reading it are one statement, so when two requests bring
    // the same token only one gets the row and the other gets NotFound.
    StoreResult<std::int64_t> takeToken(TokenKind kind, const std::string& tokenDigest,
                                        UnixTime now) override
    {
        auto session = db_->session();
        if (!session) {
            return {};
        }
        // The token goes whether or not it is still valid; expired ones are swept on the way.
        std::vector<SqlRow> rows;
        if (session->run("DELETE FROM tokens WHERE kind = ? AND digest = ? RETURNING member_id,"
                         " expires_at",
                         {static_cast<std::int64_t>(kind), tokenDigest}, &rows) != SqlOutcome::Ok ||
            session->run("DELETE FROM tokens WHERE expires_at <= ?", {now}) != SqlOutcome::Ok) {
            return {};
        }
        // A token is good strictly before its expiry: with expires_at 1000 it is accepted at 999
        // and refused at 1000, the same border the sweep uses. The caller cannot tell an expired
        // token from an unknown one.
        if (rows.empty() || number(rows[0][1]) <= now) {
            return {StoreStatus::NotFound, 0};
        }
        return {StoreStatus::Ok, number(rows[0][0])};
    }

    // Stores r unless its digest is already there. Ok returns the new row with its id; Conflict
    // returns the earlier registration, whose id and result code ScoreService::handle puts in its
    // reply.
    StoreResult<Registration> addRegistration(const Registration& r) override
    {
        auto session = db_->session();
        if (!session) {
            return {};
        }
        std::vector<SqlRow> rows;
        // The unique digest decides, not a lookup beforehand, so of two equal forms arriving
        // together only one is inserted. DO NOTHING makes the repeat an Ok outcome with no
        // returned row, and that empty result is the sign used below.
        const SqlOutcome outcome = session->run(
            "INSERT INTO registrations (member_id, score, game_time, total_time, speed,"
            " computer_id, system_text, file_crc, file_length, received_at, form_digest,"
            " result_code) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"
            " ON CONFLICT (form_digest) DO NOTHING RETURNING id",
            {r.memberId, std::int64_t{r.score}, std::int64_t{r.gameTime}, std::int64_t{r.totalTime},
             std::int64_t{r.speed}, r.computerId, r.systemText, std::int64_t{r.fileCrc},
             std::int64_t{r.fileLength}, r.receivedAt, r.formDigest, std::int64_t{r.resultCode}},
            &rows);
        if (outcome != SqlOutcome::Ok) {
            return {statusOf(outcome), {}};
        }
        if (!rows.empty()) {
            Registration stored = r;
            stored.id = number(rows[0][0]);
            return {StoreStatus::Ok, stored};
        }
        rows.clear();
        // Reached only for a repeat. The row can still be missing if the member was removed
        // between the two statements, hence the test for empty rows.
        if (session->run(std::string("SELECT ") + kRegistrationColumns + " WHERE form_digest = ?",
                         {r.formDigest}, &rows) != SqlOutcome::Ok ||
            rows.empty()) {
            return {};
        }
        return {StoreStatus::Conflict, registrationFrom(rows[0])};
    }

    StoreResult<std::vector<Registration>> registrations() override
    {
        return someRegistrations(
            std::string("SELECT ") + kRegistrationColumns + " ORDER BY received_at, id", {});
    }

    // One page of a member's registrations, newest first: limit 20 with offset 40 gives the 41st
    // to the 60th. The id as second sort key keeps rows with equal times from changing places
    // between pages.
    StoreResult<std::vector<Registration>>
    registrationsOf(std::int64_t memberId, std::int64_t limit, std::int64_t offset) override
    {
        return someRegistrations(std::string("SELECT ") + kRegistrationColumns +
                                     " WHERE member_id = ? ORDER BY received_at DESC, id DESC"
                                     " LIMIT ? OFFSET ?",
                                 {memberId, limit, offset});
    }

    // NotFound means the member has no registration yet, which is different from a best score of
    // 0.
    StoreResult<std::int32_t> bestScore(std::int64_t memberId) override
    {
        std::vector<SqlRow> rows;
        if (runAlone("SELECT MAX(score) FROM registrations WHERE member_id = ?", {memberId},
                     &rows) != SqlOutcome::Ok ||
            rows.empty()) {
            return {};
        }
        // MAX over no rows still returns one row, holding NULL. number() would read it as 0, so it
        // is caught here.
        if (!rows[0][0]) {
            return {StoreStatus::NotFound, 0};
        }
        return {StoreStatus::Ok, static_cast<std::int32_t>(number(rows[0][0]))};
    }

    // Ranks confirmed members by their best score since the given time. The time limit applies
    // before the best is chosen, so an older, higher score does not count.
    StoreResult<std::vector<ListEntry>> bestPerMember(UnixTime since, std::int64_t limit,
                                                      std::int64_t offset) override
    {
        std::vector<SqlRow> rows;
        // The innermost query numbers each member's registrations from the best, nth = 1 keeps one
        // per member, and the next query numbers those as places. On equal scores the earlier one
        // wins: if A has 900 at time 10 and 700 at time 3, and B has 900 at time 5, B is first and
        // A second. Places are set before LIMIT and OFFSET, so a page with offset 20 begins at
        // place 21.
        if (runAlone(
                "SELECT place, member_id, name, score, received_at FROM ("
                " SELECT ROW_NUMBER() OVER (ORDER BY score DESC, received_at, id) AS place,"
                " member_id, name, score, received_at FROM ("
                "  SELECT r.id, r.member_id, m.name, r.score, r.received_at, ROW_NUMBER() OVER"
                "  (PARTITION BY r.member_id ORDER BY r.score DESC, r.received_at, r.id) AS nth"
                "  FROM registrations r JOIN members m ON m.id = r.member_id"
                "  WHERE m.confirmed = 1 AND r.received_at >= ?) best WHERE nth = 1) ranked"
                " ORDER BY place LIMIT ? OFFSET ?",
                {since, limit, offset}, &rows) != SqlOutcome::Ok) {
            return {};
        }
        StoreResult<std::vector<ListEntry>> result{StoreStatus::Ok, {}};
        for (const SqlRow& row : rows) {
            ListEntry entry;
            entry.rank = number(row[0]);
            entry.memberId = number(row[1]);
            entry.name = row[2].value_or("");
            entry.score = static_cast<std::int32_t>(number(row[3]));
            entry.receivedAt = number(row[4]);
            result.value.push_back(std::move(entry));
        }
        return result;
    }

    // Counts the members bestPerMember would list without a limit. Its join and conditions must
    // stay the same as there, or page counts would not fit the list.
    StoreResult<std::int64_t> countRanked(UnixTime since) override
    {
        std::vector<SqlRow> rows;
        if (runAlone("SELECT COUNT(DISTINCT r.member_id) FROM registrations r JOIN members m"
                     " ON m.id = r.member_id WHERE m.confirmed = 1 AND r.received_at >= ?",
                     {since}, &rows) != SqlOutcome::Ok ||
            rows.empty()) {
            return {};
        }
        return {StoreStatus::Ok, number(rows[0][0])};
    }

    // Returns the stored value for name and creates it on first use. A fresh candidate is made on
    // each call and dropped when the name already has one.
    StoreResult<std::string> secret(std::string_view name) override
    {
        auto session = db_->session();
        if (!session) {
            return {};
        }
        unsigned char bytes[32];
        randombytes_buf(bytes, sizeof bytes);
        // Two hex digits a byte and the closing zero: 32 bytes need 65 characters.
        char hex[2 * sizeof bytes + 1];
        sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
        sodium_memzero(bytes, sizeof bytes);
        // The first process to ask makes it; every later one reads the same value.
        std::vector<SqlRow> rows;
        // The value is read back even after a successful insert, so the process that loses a race
        // returns the winner's value and not its own candidate.
        if (session->run("INSERT INTO secrets (name, value) VALUES (?, ?)"
                         " ON CONFLICT (name) DO NOTHING",
                         {std::string(name), std::string(hex)}) != SqlOutcome::Ok ||
            session->run("SELECT value FROM secrets WHERE name = ?", {std::string(name)}, &rows) !=
                SqlOutcome::Ok ||
            rows.empty()) {
            // The hex buffer is wiped on this way out and on the normal one.
            sodium_memzero(hex, sizeof hex);
            return {};
        }
        sodium_memzero(hex, sizeof hex);
        return {StoreStatus::Ok, rows[0][0].value_or("")};
    }

private:
    // One statement on a session of its own; no session to be had fails like the statement.
    SqlOutcome runAlone(const std::string& sql, const std::vector<SqlValue>& params,
                        std::vector<SqlRow>* rows = nullptr)
    {
        auto session = db_->session();
        return session ? session->run(sql, params, rows) : SqlOutcome::Failed;
    }

    // The statement must select kMemberColumns, since memberFrom reads the row. It is meant for
    // lookups by a unique column; only the first row is used.
    StoreResult<Member> oneMember(const std::string& sql, const std::vector<SqlValue>& params)
    {
        std::vector<SqlRow> rows;
        if (runAlone(sql, params, &rows) != SqlOutcome::Ok) {
            return {};
        }
        if (rows.empty()) {
            return {StoreStatus::NotFound, {}};
        }
        return {StoreStatus::Ok, memberFrom(rows[0])};
    }

    // The statement must end in RETURNING. Without it no row comes back, and a change that worked
    // would be reported as NotFound.
    StoreStatus changeOne(const std::string& sql, const std::vector<SqlValue>& params)
    {
        std::vector<SqlRow> rows;
        const SqlOutcome outcome = runAlone(sql, params, &rows);
        if (outcome != SqlOutcome::Ok) {
            return statusOf(outcome);
        }
        return rows.empty() ? StoreStatus::NotFound : StoreStatus::Ok;
    }

    // The statement must select kRegistrationColumns. No matching rows is Ok with an empty list,
    // not NotFound.
    StoreResult<std::vector<Registration>> someRegistrations(const std::string& sql,
                                                             const std::vector<SqlValue>& params)
    {
        std::vector<SqlRow> rows;
        if (runAlone(sql, params, &rows) != SqlOutcome::Ok) {
            return {};
        }
        StoreResult<std::vector<Registration>> result{StoreStatus::Ok, {}};
        for (const SqlRow& row : rows) {
            result.value.push_back(registrationFrom(row));
        }
        return result;
    }

    std::unique_ptr<SqlDatabase> db_;
};

} // namespace

// Picks the back end by the URL's prefix and wraps it in a store. The schema is not touched here:
// on a new database migrate() has to run before the other operations, which expect their tables.
// On nullptr no store exists.
std::unique_ptr<Store> openStore(const std::string& url, std::string& error)
{
    // libsodium must be started before secret() draws random bytes. A repeated call returns 1, so
    // only a negative result is a failure.
    if (sodium_init() < 0) {
        error = "libsodium cannot start";
        return nullptr;
    }
    std::unique_ptr<SqlDatabase> database;
    if (url.starts_with("sqlite:")) {
        // Seven is the length of "sqlite:", so "sqlite:data/a.db" gives "data/a.db" and a leading
        // slash is kept.
        const std::string path = url.substr(7);
        if (path.empty()) {
            error = "sqlite: needs a file path";
            return nullptr;
        }
        database = openSqliteDatabase(path, error);
    } else if (url.starts_with("postgresql://") || url.starts_with("postgres://")) {
        // Statements are short: a few connections serve many workers, and several processes
        // stay well within the server's connection limit.
        database = openPostgresDatabase(url, 16, error);
    } else {
        error = "the database URL names no back end (sqlite:PATH or postgresql://...)";
        return nullptr;
    }
    // The opener was handed error itself, so no text is added here.
    if (!database) {
        return nullptr;
    }
    return std::make_unique<SqlStore>(std::move(database));
}
