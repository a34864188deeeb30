#pragma once
// Registrations per client address: a bucket of `burst` that refills at `perMinute`. The
// state lives in the process; with several processes behind a balancer each counts alone.

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

class RateLimiter
{
public:
    using Clock = std::chrono::steady_clock;

    // perMinute 0 switches the limit off.
    RateLimiter(int perMinute, int burst);

    // True when `client` may go on now; takes one from its bucket.
    bool allow(const std::string& client, Clock::time_point now = Clock::now());

private:
    struct Bucket
    {
        double tokens = 0;
        Clock::time_point updated;
    };

    double perSecond_;
    double burst_;
    std::mutex mutex_;
    std::unordered_map<std::string, Bucket> buckets_;
    Clock::time_point lastSweep_{};
};
