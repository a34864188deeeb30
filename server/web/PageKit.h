#pragma once
// What every page handler of the web site needs: answering with a page, a JSON text or a
// redirect with the site's security headers, reading the form cookie, and dates.

#include "server/Store.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace httplib {
struct Request;
struct Response;
} // namespace httplib
class CsrfGuard;

namespace pagekit {

// The headers every answer of the site carries: a content security policy that allows the
// site's own style sheet and nothing else, no framing, no sniffing, no referrer to others.
void secureHeaders(httplib::Response& res);
void sendHtml(httplib::Response& res, int status, const std::string& html);
void sendJson(httplib::Response& res, int status, const std::string& json);
// A redirect to an address the site chose itself, never one from the request.
void sendRedirect(httplib::Response& res, const std::string& location);

// The page for a database that cannot be reached.
void sendUnavailable(httplib::Response& res);

// Whether the client asked for JSON ("Accept: application/json" or "?format=json").
bool wantsJson(const httplib::Request& req);
// A form or query value, trimmed of spaces at both ends; empty when missing.
std::string field(const httplib::Request& req, const char* name);
// A cookie by name; empty when missing.
std::string cookie(const httplib::Request& req, std::string_view name);

UnixTime now();
// "2026-12-21" and "2026-12-21 14:05" in UTC, and ISO 8601 for JSON.
std::string day(UnixTime time);
std::string dayAndTime(UnixTime time);
std::string isoTime(UnixTime time);
// Minutes and seconds of a game time in milliseconds.
std::string playTime(std::int32_t milliseconds);

// Length of a UTF-8 text in characters; -1 when it is not valid UTF-8.
long utf8Length(std::string_view text);

} // namespace pagekit

// Hands out and checks the forms' cross-site request forgery tokens. The key comes from the
// store's shared secret, fetched on first use, so a database that is down at start-up does
// not keep the forms from working once it is back.
class FormGuard
{
public:
    FormGuard(Store& store, bool secureCookie);
    ~FormGuard();

    // The token for this browser's form; sets the cookie when the browser brings none.
    // Empty when the secret cannot be had.
    std::string issue(const httplib::Request& req, httplib::Response& res);
    // Whether the posted form carries the token that fits the browser's cookie.
    bool accepts(const httplib::Request& req);

    static constexpr const char* kCookieName = "kv_form";

private:
    const CsrfGuard* guard();

    Store& store_;
    bool secureCookie_ = false;
    std::mutex mutex_;
    std::unique_ptr<CsrfGuard> guard_;
};
