/*
 * Turns one posted form into an HTTP status, a short body and a log note. handle() takes the form
 * through a fixed chain of checks, and the first that fails answers at once. A form that passes is
 * stored with a digest of its fields, and the store tells by that digest whether it is new or a
 * repeat. Refusals and store failures have a status other than 200; an unknown member, a wrong
 * password and both registered outcomes go out as 200 and differ only in the code.
 */
#include "server/ScoreService.h"

#include "base/AsciiCase.h"
#include "online/ScoreFormReader.h"
#include "server/Passwords.h"

#include <sodium.h>

#include <algorithm>

namespace {

constexpr std::size_t kFormLimit = 16384;

// What makes two forms the same registration: every field but the password, which must
// not be stored in any form that a guess could be tested against.
std::string formDigest(const ReceivedForm& form)
{
    // Lower case here matches the store's login key, so a resend with the login in other capitals
    // gives the same digest.
    std::string text = lowerAscii(form.login);
    for (const std::int64_t value :
         {std::int64_t{form.gameId}, std::int64_t{form.score}, std::int64_t{form.gameTime},
          std::int64_t{form.totalTime}, std::int64_t{form.speed}, std::int64_t{form.fileCrc},
          std::int64_t{form.fileLength}}) {
        // The zero byte keeps neighbouring fields apart: without it, 1 then 23 and 12 then 3 would
        // both read 123.
        text += '\0';
        text += std::to_string(value);
    }
    text += '\0';
    text += form.systemText;
    text += '\0';
    text += form.computerId;
    unsigned char digest[crypto_hash_sha256_BYTES];
    crypto_hash_sha256(digest, reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char hex[2 * sizeof digest + 1];
    sodium_bin2hex(hex, sizeof hex, digest, sizeof digest);
    return hex;
}

} // namespace

std::int64_t maxScoreForGameTime(std::int32_t gameTimeMs)
{
    constexpr std::int64_t kPointsPerPerson = 218;
    constexpr std::int64_t kTickMs = 40;
    constexpr std::int64_t kHopsPerCrossing = 13;
    if (gameTimeMs < 0) {
        // Below any score that gets this far, so a negative time is refused even with score 0.
        return -1;
    }
    // One tick more than the time holds, for a clock read just before a tick ended.
    const std::int64_t ticks = gameTimeMs / kTickMs + 1;
    // Dividing first counts whole crossings only. 480 ms gives 12 + 1 = 13 ticks, one crossing,
    // 218 points; 479 ms gives 12 ticks and 0 points.
    return ticks / kHopsPerCrossing * kPointsPerPerson;
}

// config and store are kept by reference and must outlive the service. The limiter takes its two
// rates here, once.
ScoreService::ScoreService(const ServerConfig& config, Store& store)
    : config_(config)
    , store_(store)
    , limiter_(config.registrationsPerMinute, config.registrationBurst)
{
}

ProtocolAnswer ScoreService::refuse(std::string note) const
{
    return {400, std::to_string(kRefusedBody) + "\n", "refused: " + note};
}

ProtocolAnswer ScoreService::storeUnavailable() const
{
    return {503, std::to_string(kUnavailableBody) + "\n", "store unavailable"};
}

ProtocolAnswer ScoreService::answer(std::int32_t code, std::string note) const
{
    std::string body = std::to_string(code);
    // The version goes on a second line: code 1 with version 12 gives "1\n12\n", and without a
    // version just "1\n".
    if (config_.currentVersion > 0) {
        body += "\n" + std::to_string(config_.currentVersion);
    }
    body += "\n";
    return {200, body, std::move(note)};
}

ProtocolAnswer ScoreService::handle(std::string_view body, const std::string& client, UnixTime now)
{
    // Comes before the limiter, so an oversized form takes nothing from the client's bucket.
    if (body.size() > kFormLimit) {
        return {413, std::to_string(kRefusedBody) + "\n", "refused: form too large"};
    }
    if (!limiter_.allow(client)) {
        return {429, std::to_string(kUnavailableBody) + "\n", "refused: too many from " + client};
    }
    FormReading reading = readFormBody(body, config_.fieldKey);
    if (reading.fault != FormFault::None) {
        return refuse(std::string(formFaultText(reading.fault)) + " " + reading.field);
    }
    ReceivedForm& form = reading.form;
    // Wipes the password on every return below. It holds a reference into reading, which is
    // declared earlier and so is still alive when the destructor runs.
    struct Wiper
    {
        std::string& secret;
        ~Wiper() { wipeSecret(secret); }
    } wiper{form.password};

    if (form.gameId != config_.gameId) {
        return refuse("game " + std::to_string(form.gameId));
    }
    if (!form.scoreAndLoginAgree || !form.lengthAndScoreAgree) {
        return refuse("cross-check fields disagree");
    }
    if (form.score < 0 || form.score > maxScoreForGameTime(form.gameTime)) {
        return refuse("score " + std::to_string(form.score) + " impossible in " +
                      std::to_string(form.gameTime) + " ms");
    }
    // An empty list accepts every build; otherwise checksum and length must both match one entry.
    if (!config_.acceptedBuilds.empty() &&
        std::find(config_.acceptedBuilds.begin(), config_.acceptedBuilds.end(),
                  AcceptedBuild{form.fileCrc, form.fileLength}) == config_.acceptedBuilds.end()) {
        return refuse("build " + std::to_string(form.fileCrc) + ":" +
                      std::to_string(form.fileLength) + " not accepted");
    }
    if (form.login.empty() || form.password.empty()) {
        return refuse("empty login or password");
    }

    const StoreResult<Member> member = store_.findMember(form.login);
    if (member.status == StoreStatus::NotFound) {
        return answer(kUnknownMember, "unknown member");
    }
    if (!member.ok()) {
        return storeUnavailable();
    }
    if (!verifyPassword(member.value.passwordHash, form.password)) {
        return answer(kWrongPassword,
                      "wrong password for member " + std::to_string(member.value.id));
    }
    // The password has done its work, so it is gone before the remaining store calls rather than
    // at return.
    wipeSecret(form.password);

    const StoreResult<std::int32_t> best = store_.bestScore(member.value.id);
    // NotFound is no failure here: it is a member's first registration, which then counts as a new
    // best.
    if (best.status == StoreStatus::Unavailable) {
        return storeUnavailable();
    }
    Registration registration;
    registration.memberId = member.value.id;
    registration.score = form.score;
    registration.gameTime = form.gameTime;
    registration.totalTime = form.totalTime;
    registration.speed = form.speed;
    registration.computerId = form.computerId;
    registration.systemText = form.systemText;
    registration.fileCrc = form.fileCrc;
    registration.fileLength = form.fileLength;
    registration.receivedAt = now;
    registration.formDigest = formDigest(form);
    // best was read before the insert, so it leaves this form out. An equal score is not a new
    // best: with a best of 500, 500 gives kRegisteredNotBest and 501 gives kRegistered.
    registration.resultCode =
        best.ok() && best.value >= form.score ? kRegisteredNotBest : kRegistered;
    const StoreResult<Registration> stored = store_.addRegistration(registration);
    if (stored.status == StoreStatus::Conflict) {
        // The code stored the first time is sent again. The one computed above would differ for a
        // resent best, since the best now includes it.
        return answer(stored.value.resultCode,
                      "repeat of registration " + std::to_string(stored.value.id));
    }
    if (!stored.ok()) {
        return storeUnavailable();
    }
    return answer(registration.resultCode, "registered " + std::to_string(stored.value.id) +
                                               " member " + std::to_string(member.value.id) +
                                               " score " + std::to_string(form.score));
}
