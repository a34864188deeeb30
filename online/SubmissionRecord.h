#pragma once
// The one record of a score registration: what the login dialog fills in before an attempt
// and the two numbers the attempt leaves behind. One per program, owned by the main loop.

#include <cstdint>
#include <string>

struct SubmissionRecord
{
    // The server's first number, or one of the codes below.
    static constexpr std::int32_t kNoLibrary = -1;
    // The attempt never got a readable answer from the score server (refused, timed out,
    // cut off, an HTTP error). Kept apart from 0 so that such a failure never passes for a
    // registration and never costs the player the best score.
    static constexpr std::int32_t kNoAnswer = -2;
    // The longest login the service takes; a longer stored one is cut to this.
    static constexpr int kMaxLoginLength = 64;

    // Texts in UTF-8; the form sends them in Latin-1. The password lives in memory only.
    std::string login;
    std::string password;
    std::int32_t score = 0;
    std::int32_t gameTime = 0;
    std::int32_t totalTime = 0;
    std::int32_t resultCode = 0;
    std::int32_t version = 1;

    bool registered() const { return resultCode == 0 || resultCode == 1; }
};
