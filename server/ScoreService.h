#pragma once
// The registration protocol: one form in, the short text answer out. Free of HTTP so that
// the rules can be driven directly; the HTTP route hands it the body and the peer.

#include "online/SubmissionRecord.h"
#include "server/Config.h"
#include "server/RateLimiter.h"
#include "server/Store.h"

#include <cstdint>
#include <string>

// What the game reads from the reply, the codes its record knows: 0 registered as a new
// personal best, 1 registered but not above the member's best, 2 unknown member, 3 wrong
// password.
enum ReplyCode : std::int32_t
{
    kRegistered = SubmissionRecord::kRegistered,
    kRegisteredNotBest = SubmissionRecord::kRegisteredAgain,
    kUnknownMember = SubmissionRecord::kUnknownLogin,
    kWrongPassword = SubmissionRecord::kWrongPassword,
    // Bodies of refusals: numbers the game takes for neither success nor a page to open, so
    // that a game that ignores the status (as the original does) still leaves the dialog
    // open for another try.
    kRefusedBody = 4,
    kUnavailableBody = 5,
};

struct ProtocolAnswer
{
    int status = 200;
    std::string body;
    // One line for the request log: the outcome and why; never the password.
    std::string note;
};

// The highest score a game of this length can hold: at most 218 points per person brought
// home, and each person needs at least 13 hops of one 40 ms tick each.
std::int64_t maxScoreForGameTime(std::int32_t gameTimeMs);

class ScoreService
{
public:
    ScoreService(const ServerConfig& config, Store& store);

    ProtocolAnswer handle(std::string_view body, const std::string& client, UnixTime now);

private:
    ProtocolAnswer refuse(std::string note) const;
    ProtocolAnswer storeUnavailable() const;
    ProtocolAnswer answer(std::int32_t code, std::string note) const;

    const ServerConfig& config_;
    Store& store_;
    RateLimiter limiter_;
};
