#pragma once
// The HTTP side of the service: cpp-httplib with the limits set, the registration route, the
// web site's pages, one log line per request, and a watchdog that cuts connections that
// take longer than the request time allows (a client trickling one byte a second, a peer
// gone silent).

#include "server/Config.h"
#include "server/Store.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class HttpFront
{
public:
    HttpFront(const ServerConfig& config, Store& store);
    ~HttpFront();

    // Binds the listening socket; false and a reason when it cannot. The port it got is then
    // port() (the configured one, or the free one picked for 0).
    bool bind(std::string& error);
    int port() const;
    // Serves until stop(); the requests under way are finished first.
    bool serve();
    // Safe from any thread.
    void stop();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
