/*
 * Derives a fixed key from a secret, then turns a browser's random cookie value into a form token
 * by keyed hashing. A page takes or makes a cookie value, embeds its token in the form, and on
 * posting hands both back to be checked. Nothing is remembered between the two steps, so the key
 * must come out the same in each process that shares the secret. The free functions at the end
 * make and digest random tokens independently of that key.
 */
#include "server/web/CsrfGuard.h"

#include <sodium.h>

#include <vector>

namespace {

std::string toHex(const unsigned char* bytes, std::size_t size)
{
    // sodium_bin2hex also writes a terminating zero, so 32 bytes need 65 characters here; pop_back
    // then leaves 64.
    std::string out(size * 2 + 1, '\0');
    sodium_bin2hex(out.data(), out.size(), bytes, size);
    out.pop_back();
    return out;
}

} // namespace

CsrfGuard::CsrfGuard(std::string_view secret)
{
    // A key of its own for this purpose, derived from the shared secret.
    static const char kContext[] = "kelvara web form token";
    crypto_generichash_state state;
    crypto_generichash_init(&state, nullptr, 0, sizeof key_);
    // sizeof counts the final zero too, which marks where the context ends and the secret begins.
    // Changing the text invalidates the tokens in forms already open.
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(kContext),
                              sizeof kContext);
    crypto_generichash_update(&state, reinterpret_cast<const unsigned char*>(secret.data()),
                              secret.size());
    crypto_generichash_final(&state, key_, sizeof key_);
}

std::string CsrfGuard::newCookieValue()
{
    return randomHex(32);
}

bool CsrfGuard::wellFormed(std::string_view cookieValue)
{
    // 32 bytes make 64 digits, lowercase as toHex writes them.
    if (cookieValue.size() != 64) {
        return false;
    }
    for (const char c : cookieValue) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string CsrfGuard::token(std::string_view cookieValue) const
{
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    crypto_auth_hmacsha256(mac, reinterpret_cast<const unsigned char*>(cookieValue.data()),
                           cookieValue.size(), key_);
    return toHex(mac, sizeof mac);
}

bool CsrfGuard::accepts(std::string_view cookieValue, std::string_view token) const
{
    if (!wellFormed(cookieValue) || token.size() != crypto_auth_hmacsha256_BYTES * 2) {
        return false;
    }
    unsigned char mac[crypto_auth_hmacsha256_BYTES];
    std::size_t length = 0;
    // With no ignored characters and no end pointer, any non-hex character makes decoding fail.
    if (sodium_hex2bin(mac, sizeof mac, token.data(), token.size(), nullptr, &length, nullptr) !=
            0 ||
        length != sizeof mac) {
        return false;
    }
    return crypto_auth_hmacsha256_verify(mac,
                                         reinterpret_cast<const unsigned char*>(cookieValue.data()),
                                         cookieValue.size(), key_) == 0;
}

std::string randomHex(std::size_t bytes)
{
    std::vector<unsigned char> buffer(bytes);
    randombytes_buf(buffer.data(), buffer.size());
    return toHex(buffer.data(), buffer.size());
}

std::string tokenDigest(std::string_view token)
{
    // Unkeyed and unsalted, so the same token gives the same digest and can be looked up by it.
    unsigned char digest[32];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(token.data()),
                       token.size(), nullptr, 0);
    return toHex(digest, sizeof digest);
}
