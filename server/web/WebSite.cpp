#include "server/web/WebSite.h"

#include <httplib.h>

WebSite::WebSite(const ServerConfig& config, Store& store)
    : config_(config)
    , store_(store)
{
}

WebSite::~WebSite() = default;

void WebSite::install(httplib::Server& server)
{
    (void)server;
    (void)config_;
    (void)store_;
}
