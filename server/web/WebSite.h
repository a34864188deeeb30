#pragma once
// The service's web pages, served by the same process as the registrations and from the
// same store.

namespace httplib {
class Server;
}
class Store;
struct ServerConfig;
class Mailer;

class WebSite
{
public:
    WebSite(const ServerConfig& config, Store& store);
    ~WebSite();

    // Adds the pages' routes to the server; called once, before it listens.
    void install(httplib::Server& server);

private:
    const ServerConfig& config_;
    Store& store_;
};
