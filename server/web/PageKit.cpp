/*
 * Turns handler results into HTTP responses, reads values from requests, formats times and guards
 * the forms. The send functions all put the security headers on through secureHeaders and differ
 * in status, caching and content type. The helpers in pagekit keep no state, while FormGuard holds
 * a key that is loaded once and shared by the request threads. A form page calls issue before its
 * response is finished, and the handler of the post calls accepts before acting on it.
 */
#include "server/web/PageKit.h"

#include "server/web/CsrfGuard.h"
#include "server/web/Html.h"

#include <httplib.h>

#include <ctime>

namespace pagekit {

// httplib adds a header instead of replacing one of the same name, so a response should go through
// one send function only.
void secureHeaders(httplib::Response& res)
{
    res.set_header("Content-Security-Policy",
                   "default-src 'none'; style-src 'self'; img-src 'self'; form-action 'self'; "
                   "frame-ancestors 'none'; base-uri 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("X-Frame-Options", "DENY");
    res.set_header("Referrer-Policy", "same-origin");
}

void sendHtml(httplib::Response& res, int status, const std::string& html)
{
    secureHeaders(res);
    res.status = status;
    // Pages may carry a form token tied to one browser, so no cache may keep them.
    res.set_header("Cache-Control", "no-store");
    res.set_content(html, "text/html; charset=utf-8");
}

void sendJson(httplib::Response& res, int status, const std::string& json)
{
    secureHeaders(res);
    res.status = status;
    // With no-cache a copy may be stored but must be checked with the server before each use. Vary
    // is needed because wantsJson can choose the format by the Accept header, and a cache must not
    // mix the two.
    res.set_header("Cache-Control", "no-cache");
    res.set_header("Vary", "Accept");
    res.set_content(json, "application/json; charset=utf-8");
}

void sendRedirect(httplib::Response& res, const std::string& location)
{
    secureHeaders(res);
    // After a form post browsers follow a 302 with a GET, so reloading the target does not post
    // again.
    res.status = 302;
    res.set_header("Location", location);
    res.set_header("Cache-Control", "no-store");
    res.set_content("", "text/plain");
}

void sendUnavailable(httplib::Response& res)
{
    sendHtml(res, 503,
             html::page("Tillfälligt fel",
                        "<h1>Tillfälligt fel</h1><p class=\"en\">Temporary fault</p>"
                        "<div class=\"card\"><p>Tjänsten når inte sin databas just nu. Försök "
                        "igen om en stund.</p><p class=\"en\">The service cannot reach its "
                        "database at the moment. Please try again in a while.</p></div>"));
}

bool wantsJson(const httplib::Request& req)
{
    if (req.get_param_value("format") == "json") {
        return true;
    }
    // A plain substring search: the type counts anywhere in the list, and quality weights are not
    // read.
    return req.get_header_value("Accept").find("application/json") != std::string::npos;
}

std::string field(const httplib::Request& req, const char* name)
{
    const std::string value = req.get_param_value(name);
    const auto first = value.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    // A character other than white space exists at this point, so the second search succeeds. For
    // " a b " the positions are 1 and 3, giving the three characters "a b".
    return value.substr(first, value.find_last_not_of(" \t\r\n") - first + 1);
}

// Cuts the header at each ';' and drops the spaces before a name. In "a=1; b=2" the second item is
// " b=2" before trimming. The first match wins, and the value starts after the first '=', so it
// may contain more of them.
std::string cookie(const httplib::Request& req, std::string_view name)
{
    const std::string header = req.get_header_value("Cookie");
    std::string_view rest = header;
    while (!rest.empty()) {
        const auto end = rest.find(';');
        std::string_view item = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        while (!item.empty() && item.front() == ' ') {
            item.remove_prefix(1);
        }
        const auto equals = item.find('=');
        if (equals != std::string_view::npos && item.substr(0, equals) == name) {
            return std::string(item.substr(equals + 1));
        }
    }
    return {};
}

UnixTime now()
{
    return static_cast<UnixTime>(std::time(nullptr));
}

namespace {

// The longest format in use gives 20 characters, well within the buffer; a longer format needs a
// look at its size.
std::string formatTime(UnixTime time, const char* format)
{
    const auto when = static_cast<std::time_t>(time);
    std::tm utc{};
    gmtime_r(&when, &utc);
    char buffer[40];
    std::strftime(buffer, sizeof buffer, format, &utc);
    return buffer;
}

} // namespace

std::string day(UnixTime time)
{
    return formatTime(time, "%Y-%m-%d");
}

std::string dayAndTime(UnixTime time)
{
    return formatTime(time, "%Y-%m-%d %H:%M");
}

std::string isoTime(UnixTime time)
{
    return formatTime(time, "%Y-%m-%dT%H:%M:%SZ");
}

// Fractions of a second are cut off and negative times count as zero: 754000 ms is 754 s and gives
// "12:34". Minutes are not turned into hours, so one hour reads "60:00".
std::string playTime(std::int32_t milliseconds)
{
    const std::int64_t seconds = std::max<std::int64_t>(0, milliseconds) / 1000;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld", static_cast<long long>(seconds / 60),
                  static_cast<long long>(seconds % 60));
    return buffer;
}

// Decodes each sequence to its code point and counts those, so a letter followed by a combining
// accent counts as two. Callers must test for -1 before comparing with a maximum, since -1 would
// pass as short.
long utf8Length(std::string_view text)
{
    long count = 0;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            // The lead byte gives the length and the top bits of the code: for å, C3 A5, it leaves
            // 3, and the next byte makes it 3 * 64 + 37 = 229, U+00E5.
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        } else {
            return -1;
        }
        // Checked before the loop, which would otherwise read past the end when the text stops
        // within a character.
        if (i + length > text.size()) {
            return -1;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return -1;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, surrogates and values past the last code point are not text.
        static const std::uint32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        // The bytes C0 80 decode to 0, below the 0x80 that a two-byte form must reach, and are
        // refused.
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return -1;
        }
        i += length;
        ++count;
    }
    return count;
}

} // namespace pagekit

FormGuard::FormGuard(Store& store, bool secureCookie)
    : store_(store)
    , secureCookie_(secureCookie)
{
}

// Defined here because the header only declares CsrfGuard, and unique_ptr needs the complete type
// to delete it.
FormGuard::~FormGuard() = default;

// Request threads may arrive together, so the lock ensures that one guard is made. A failure is
// not remembered, and the next call asks the store again. Once made, the guard is never replaced,
// so the pointer stays valid after the lock is released.
const CsrfGuard* FormGuard::guard()
{
    const std::lock_guard lock(mutex_);
    if (!guard_) {
        const StoreResult<std::string> secret = store_.secret("web-form");
        if (!secret.ok() || secret.value.empty()) {
            return nullptr;
        }
        guard_ = std::make_unique<CsrfGuard>(secret.value);
    }
    return guard_.get();
}

std::string FormGuard::issue(const httplib::Request& req, httplib::Response& res)
{
    const CsrfGuard* csrf = guard();
    if (csrf == nullptr) {
        return {};
    }
    std::string value = pagekit::cookie(req, kCookieName);
    // A usable cookie is kept, so forms open in several tabs share one value and a new form does
    // not invalidate the earlier ones. The cookie is sent only when a new value is made, so its
    // day of 86400 seconds runs from then.
    if (!CsrfGuard::wellFormed(value)) {
        value = CsrfGuard::newCookieValue();
        // Only this site reads it (HttpOnly), and a browser sends it along with no post that
        // another site starts (SameSite=Strict).
        std::string header = std::string(kCookieName) + "=" + value +
                             "; Path=/; Max-Age=86400; HttpOnly; SameSite=Strict";
        // Optional because browsers do not send a Secure cookie over plain HTTP, where the forms
        // would then fail.
        if (secureCookie_) {
            header += "; Secure";
        }
        res.set_header("Set-Cookie", header);
    }
    return csrf->token(value);
}

bool FormGuard::accepts(const httplib::Request& req)
{
    const CsrfGuard* csrf = guard();
    // Without a secret there is nothing to check against, so the form is refused.
    return csrf != nullptr &&
           csrf->accepts(pagekit::cookie(req, kCookieName), req.get_param_value("csrf"));
}
