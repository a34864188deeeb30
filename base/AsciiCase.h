#pragma once
// Lower case for ASCII letters only, the same on every locale: logins and names compare
// without regard to case this way in the store, the form digests and the reminder limits.

#include <string>
#include <string_view>

inline std::string lowerAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return out;
}
