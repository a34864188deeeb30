/*
 * Grants a call when the client's bucket holds a whole token to spend. Credit is worked out from
 * elapsed time at the client's next call, so no timer runs. One mutex guards the table and the
 * sweep time.
 */
#include "server/RateLimiter.h"

#include <algorithm>

RateLimiter::RateLimiter(int perMinute, int burst)
    : perSecond_(perMinute / 60.0)
    , burst_(std::max(1, burst))
{
}

bool RateLimiter::allow(const std::string& client, Clock::time_point now)
{
    if (perSecond_ <= 0) {
        return true;
    }
    std::lock_guard lock(mutex_);
    // Full buckets say nothing; dropping them keeps the table as small as the clients that
    // are busy right now.
    if (now - lastSweep_ > std::chrono::minutes(1)) {
        std::erase_if(buckets_, [&](const auto& entry) {
            const double seconds =
                std::chrono::duration<double>(now - entry.second.updated).count();
            return entry.second.tokens + seconds * perSecond_ >= burst_;
        });
        lastSweep_ = now;
    }
    auto [it, added] = buckets_.try_emplace(client, Bucket{burst_, now});
    Bucket& bucket = it->second;
    // A new bucket starts full and needs no credit. At 30 a minute, an old one holding 0.2 has 1.2
    // after 2 seconds, so the call passes and leaves 0.2.
    if (!added) {
        const double seconds = std::chrono::duration<double>(now - bucket.updated).count();
        bucket.tokens = std::min(burst_, bucket.tokens + seconds * perSecond_);
        bucket.updated = now;
    }
    if (bucket.tokens < 1) {
        return false;
    }
    bucket.tokens -= 1;
    return true;
}
