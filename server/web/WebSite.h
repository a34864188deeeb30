#pragma once
// The service's web pages, served by the same process as the registrations and from the
// same store: the front page, sign-up with address confirmation, the password reminder, the
// high-score lists and the pages the game opens (redirect, newer version, no network).

#include <memory>
#include <string>

namespace httplib {
class Server;
}
class Store;
struct ServerConfig;
class Mailer;
class FormGuard;
class AccountPages;
class ScorePages;

class WebSite
{
public:
    WebSite(const ServerConfig& config, Store& store);
    ~WebSite();
    WebSite(const WebSite&) = delete;
    WebSite& operator=(const WebSite&) = delete;

    // Adds the pages' routes to the server; called once, before it listens.
    void install(httplib::Server& server);

    // Where the redirect page sends a game's button: the configured address, the sign-up page
    // for a new user, the front page for anything it does not know. Never an address taken
    // from the request.
    std::string redirectTarget(const std::string& gameId, const std::string& button) const;

private:
    const ServerConfig& config_;
    Store& store_;
    std::unique_ptr<Mailer> mailer_;
    std::unique_ptr<FormGuard> forms_;
    std::unique_ptr<AccountPages> accounts_;
    std::unique_ptr<ScorePages> scores_;
};
