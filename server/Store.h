#pragma once
// What the score service keeps: members, one-time tokens, registrations and the secrets the
// server processes share. One interface, a back end per database; every state that matters
// lives in the database, so several server processes can share one.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Times are seconds since 1970-01-01 UTC.
using UnixTime = std::int64_t;

enum class StoreStatus
{
    Ok,
    // A unique value is taken: the login, the display name, the form digest, the token.
    Conflict,
    NotFound,
    // The database could not be reached or refused the statement; nothing was changed.
    Unavailable,
};

template <typename T> struct StoreResult
{
    StoreStatus status = StoreStatus::Unavailable;
    T value{};

    bool ok() const { return status == StoreStatus::Ok; }
};

struct Member
{
    std::int64_t id = 0;
    // An e-mail address, kept as typed; compared without regard to ASCII case.
    std::string login;
    std::string name;
    // Argon2id in libsodium's string form; never the password itself.
    std::string passwordHash;
    UnixTime joinedAt = 0;
    // Scores count in the lists only once the address is confirmed.
    bool confirmed = false;
};

struct Registration
{
    std::int64_t id = 0;
    std::int64_t memberId = 0;
    std::int32_t score = 0;
    std::int32_t gameTime = 0;
    std::int32_t totalTime = 0;
    std::int32_t speed = 0;
    std::string computerId;
    std::string systemText;
    std::uint32_t fileCrc = 0;
    std::uint32_t fileLength = 0;
    UnixTime receivedAt = 0;
    // A digest of the form as sent, so the same form sent twice is stored once.
    std::string formDigest;
    // The result code the first answer carried, so a repeat is answered the same way.
    std::int32_t resultCode = 0;
};

struct ListEntry
{
    std::int64_t rank = 0;
    std::int64_t memberId = 0;
    std::string name;
    std::int32_t score = 0;
    UnixTime receivedAt = 0;
};

enum class TokenKind
{
    ConfirmAddress = 1,
    ResetPassword = 2,
};

class Store
{
public:
    virtual ~Store() = default;

    // Brings the schema to the newest version; safe to run from several processes at once.
    virtual StoreStatus migrate() = 0;

    // Conflict when the login (any ASCII case) or the display name is taken.
    virtual StoreResult<std::int64_t> addMember(const Member& member) = 0;
    virtual StoreResult<Member> findMember(std::string_view login) = 0;
    virtual StoreResult<Member> memberById(std::int64_t id) = 0;
    virtual StoreResult<Member> memberByName(std::string_view name) = 0;
    // Oldest first.
    virtual StoreResult<std::vector<Member>> members() = 0;
    // Removes the member with their tokens and registrations.
    virtual StoreStatus removeMember(std::string_view login) = 0;
    virtual StoreStatus setPasswordHash(std::int64_t memberId, const std::string& hash) = 0;
    virtual StoreStatus confirmMember(std::int64_t memberId) = 0;

    // Tokens are stored only as a digest of the token sent out. Taking one is atomic: it
    // gives the member's id once, and only before the token expires.
    virtual StoreStatus addToken(TokenKind kind, const std::string& tokenDigest,
                                 std::int64_t memberId, UnixTime expiresAt) = 0;
    virtual StoreResult<std::int64_t> takeToken(TokenKind kind, const std::string& tokenDigest,
                                                UnixTime now) = 0;

    // Conflict when a registration with the same form digest exists; the value is then the
    // stored one, so the repeat can be answered as the first was.
    virtual StoreResult<Registration> addRegistration(const Registration& registration) = 0;
    // Oldest first.
    virtual StoreResult<std::vector<Registration>> registrations() = 0;
    // Newest first.
    virtual StoreResult<std::vector<Registration>>
    registrationsOf(std::int64_t memberId, std::int64_t limit, std::int64_t offset) = 0;
    // NotFound when the member has none.
    virtual StoreResult<std::int32_t> bestScore(std::int64_t memberId) = 0;

    // Each confirmed member's best registration received at or after `since`, highest score
    // first (the earlier one first on a tie), ranked from 1 across pages.
    virtual StoreResult<std::vector<ListEntry>> bestPerMember(UnixTime since, std::int64_t limit,
                                                              std::int64_t offset) = 0;
    virtual StoreResult<std::int64_t> countRanked(UnixTime since) = 0;

    // A random secret by name (for signing pages' tokens), made once and then shared by
    // every process on the same database.
    virtual StoreResult<std::string> secret(std::string_view name) = 0;
};

// "sqlite:PATH" or a PostgreSQL connection URI ("postgresql://..." or "postgres://...").
// Gives nullptr and a one-line reason when the URL names no back end or cannot be opened.
std::unique_ptr<Store> openStore(const std::string& url, std::string& error);
