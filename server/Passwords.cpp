/*
 * Hashes and checks passwords through libsodium, both holding a slot of one shared semaphore while
 * they work, and overwrites secret strings before emptying them.
 */
#include "server/Passwords.h"

#include <sodium.h>

#include <algorithm>
#include <semaphore>
#include <thread>

namespace {

std::counting_semaphore<1024>& checkSlots()
{
    // hardware_concurrency() may give 0 when the count is unknown; without the lower bound every
    // acquire would then block for good.
    static std::counting_semaphore<1024> slots(
        std::clamp<std::ptrdiff_t>(std::thread::hardware_concurrency(), 1, 1024));
    return slots;
}

} // namespace

std::string hashPassword(const std::string& password)
{
    char out[crypto_pwhash_STRBYTES];
    checkSlots().acquire();
    const int result = crypto_pwhash_str(out, password.data(), password.size(), kPasswordOpsLimit,
                                         kPasswordMemLimit);
    checkSlots().release();
    if (result != 0) {
        return {};
    }
    return out;
}

bool verifyPassword(const std::string& hash, const std::string& password)
{
    if (hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) {
        return false;
    }
    // Zero-filled, and the length check leaves at least one byte over, so the copy ends in a null.
    char stored[crypto_pwhash_STRBYTES] = {};
    std::copy(hash.begin(), hash.end(), stored);
    checkSlots().acquire();
    const int result = crypto_pwhash_str_verify(stored, password.data(), password.size());
    checkSlots().release();
    return result == 0;
}

void wipeSecret(std::string& secret)
{
    if (!secret.empty()) {
        sodium_memzero(secret.data(), secret.size());
    }
    secret.clear();
}
