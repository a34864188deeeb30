#pragma once
// The one record of a score registration: what the login dialog fills in before an attempt
// and the two numbers the attempt leaves behind. One per program, owned by the main loop.

#include <cstdint>
#include <string>

struct SubmissionRecord
{
    // The result codes: the two of a registration, then an unknown login (the registration
    // page opens) and a wrong password (the password reminder opens). -1, set by the
    // program, sends the player to the missing-library page.
    static constexpr std::int32_t kRegistered = 0;
    static constexpr std::int32_t kRegisteredAgain = 1;
    static constexpr std::int32_t kUnknownLogin = 2;
    static constexpr std::int32_t kWrongPassword = 3;
    static constexpr std::int32_t kNoLibrary = -1;
    // The longest login the service takes; a longer stored one is cut to this.
    static constexpr int kMaxLoginLength = 64;

    // Texts in UTF-8; the form sends them in Windows-1252. The password lives in memory only.
    std::string login;
    std::string password;
    std::int32_t score = 0;
    std::int32_t gameTime = 0;
    std::int32_t totalTime = 0;
    // Whether the last attempt got an answer of the score server. An attempt that got none
    // (refused, timed out, cut off, an HTTP error, a body that is not a number) leaves it
    // false and the numbers below as they were: kept apart from them, so that any number the
    // server sends is read as the server's and a failure never passes for a registration.
    bool answered = false;
    // The server's two numbers, from its last answer.
    std::int32_t resultCode = 0;
    std::int32_t version = 1;

    bool registered() const
    {
        return answered && (resultCode == kRegistered || resultCode == kRegisteredAgain);
    }
};
