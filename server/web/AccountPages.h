#pragma once
// Becoming a member and getting back in: the sign-up form, the address confirmation link,
// the password reminder and the page that sets a new password from a mailed one-time link.
// The server never knows a password: it keeps only the Argon2id hash.

#include "server/RateLimiter.h"
#include "server/Store.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib
struct ServerConfig;
class Mailer;
class FormGuard;

class AccountPages
{
public:
    AccountPages(const ServerConfig& config, Store& store, Mailer& mailer, FormGuard& forms);

    void signUpForm(const httplib::Request& req, httplib::Response& res);
    void signUp(const httplib::Request& req, httplib::Response& res);
    void confirm(const httplib::Request& req, httplib::Response& res);
    void reminderForm(const httplib::Request& req, httplib::Response& res);
    void remind(const httplib::Request& req, httplib::Response& res);
    void newPasswordForm(const httplib::Request& req, httplib::Response& res);
    void setNewPassword(const httplib::Request& req, httplib::Response& res);

    // The game's password field holds 16 characters, and it sends them in its 8-bit code
    // page, so a longer password or one with a character outside Latin-1 could never be
    // typed into the game.
    static constexpr long kMinPassword = 6;
    static constexpr long kMaxPassword = 16;
    // The game's login field holds 64 characters.
    static constexpr std::size_t kMaxLogin = 64;
    static constexpr long kMinName = 2;
    static constexpr long kMaxName = 24;
    static constexpr UnixTime kConfirmValidity = 7 * 86400;
    static constexpr UnixTime kResetValidity = 3600;
    // One reminder mail per address in this long, so the form cannot flood a mailbox.
    static constexpr UnixTime kReminderInterval = 120;

    // Empty when acceptable, else the reason in Swedish and English, as page markup.
    static std::string loginProblem(const std::string& login);
    static std::string nameProblem(const std::string& name);
    static std::string passwordProblem(const std::string& password, const std::string& again);

private:
    void sendSignUpForm(const httplib::Request& req, httplib::Response& res, int status,
                        const std::string& messages, const std::string& login,
                        const std::string& name);
    void sendReminderForm(const httplib::Request& req, httplib::Response& res, int status,
                          const std::string& messages, const std::string& login);
    void sendNewPasswordForm(const httplib::Request& req, httplib::Response& res, int status,
                             const std::string& messages, const std::string& token);
    void sendExpiredForm(httplib::Response& res, const char* again);
    // Makes a one-time token for the member, stores its digest and gives the link to mail.
    std::string oneTimeLink(TokenKind kind, std::int64_t memberId, UnixTime validity,
                            const char* path);
    // Spends a mailed link's token and gives its member; without one the page saying why
    // (the store gone, or the link used, expired or never made) has been sent.
    std::optional<std::int64_t> takeLink(TokenKind kind, const std::string& token,
                                         httplib::Response& res, const char* why);
    bool reminderAllowed(const std::string& login);
    // False, with a page that says so, when the client has posted too many forms lately:
    // each sign-up and new password costs a deliberately slow hash, and each reminder a mail.
    bool postAllowed(const httplib::Request& req, httplib::Response& res);
    // A posted form that may be handled: within the client's limit and carrying a valid
    // token; false when the page saying otherwise (formPath offers the form again) is sent.
    bool acceptPost(const httplib::Request& req, httplib::Response& res, const char* formPath);
    // A token for a form about to be shown; empty when none could be made, and then the
    // page saying the service is unavailable has been sent.
    std::string formToken(const httplib::Request& req, httplib::Response& res);

    const ServerConfig& config_;
    Store& store_;
    Mailer& mailer_;
    FormGuard& forms_;
    // The rules on the sign-up form depend only on the configuration, so they are made once.
    const std::string rules_;
    std::mutex reminderMutex_;
    std::map<std::string, UnixTime> lastReminder_;
    // Far above what a person types, far below what would tie up the server's cores.
    RateLimiter posts_{20, 20};
};
