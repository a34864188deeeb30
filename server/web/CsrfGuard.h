#pragma once
// Cross-site request forgery protection for the site's forms, without state on the server:
// the browser holds a random value in a cookie that only this site can set or read, and each
// form carries a keyed digest of that value. A forged post from another site cannot read the
// cookie, so it cannot produce the digest. The key comes from the store's shared secret, so
// any server process on the same database accepts a form that another one served.

#include <string>
#include <string_view>

class CsrfGuard
{
public:
    explicit CsrfGuard(std::string_view secret);

    // A fresh cookie value: 32 random bytes in hexadecimal.
    static std::string newCookieValue();
    // A cookie value of the right form (it may still be one this site never set).
    static bool wellFormed(std::string_view cookieValue);

    // The form token for a cookie value.
    std::string token(std::string_view cookieValue) const;
    // Whether the token fits the cookie value; compared in constant time.
    bool accepts(std::string_view cookieValue, std::string_view token) const;

private:
    unsigned char key_[32] = {};
};

// Random bytes in hexadecimal, for one-time tokens sent by mail.
std::string randomHex(std::size_t bytes);
// The digest under which a one-time token is stored, so the database never holds a token
// that would work if it leaked.
std::string tokenDigest(std::string_view token);
