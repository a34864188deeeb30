#pragma once
// Who sent a request: the address the connection came from, or the one a trusted proxy in
// front of the service names, so that limits and log lines count people, not the proxy.

#include <string>

namespace httplib {
struct Request;
}
struct ServerConfig;

// X-Real-IP when the connection comes from one of the configured trusted proxies and the
// header is there, else the connection's own address. The header of anyone else is ignored,
// since a client could name whatever address it liked.
std::string clientAddress(const ServerConfig& config, const httplib::Request& request);
