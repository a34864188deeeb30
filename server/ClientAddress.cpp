/*
 * Names the client behind a request: the peer's own address, or its X-Real-IP header when that
 * peer is a configured proxy.
 */
#include "server/ClientAddress.h"

#include "server/Config.h"

#include <httplib.h>

#include <algorithm>

std::string clientAddress(const ServerConfig& config, const httplib::Request& request)
{
    const auto& proxies = config.trustedProxies;
    if (std::find(proxies.begin(), proxies.end(), request.remote_addr) != proxies.end() &&
        request.has_header("X-Real-IP")) {
        return request.get_header_value("X-Real-IP");
    }
    return request.remote_addr;
}
