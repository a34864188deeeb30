#pragma once
// Member passwords: Argon2id in libsodium's self-describing string form. The cost is fixed
// here; a stored hash of other parameters still verifies.

#include <string>

// Argon2id with 2 passes over 19 MiB, one lane: the smallest setting the usual password
// storage advice accepts, so that one check costs a few tens of milliseconds on one core.
inline constexpr unsigned long long kPasswordOpsLimit = 2;
inline constexpr std::size_t kPasswordMemLimit = std::size_t{19} << 20;

// Empty when the hash cannot be made (out of memory).
std::string hashPassword(const std::string& password);

// At most as many checks as the machine has cores run at once; the others wait, so a burst
// of logins costs time and not memory.
bool verifyPassword(const std::string& hash, const std::string& password);

// Overwrites the text's bytes and empties it.
void wipeSecret(std::string& secret);
