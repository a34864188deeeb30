#pragma once
// The 8-bit code page of the score form: Windows-1252, the code page of the Swedish Windows
// the game was written for. Latin-1 plus 27 printable characters at 0x80 to 0x9F.

#include <string>
#include <string_view>

// UTF-8 to Windows-1252; a character the code page lacks, and a broken sequence, becomes "?".
std::string windows1252FromUtf8(std::string_view text);

// Windows-1252 to UTF-8; the five bytes the code page leaves unassigned (0x81, 0x8D, 0x8F,
// 0x90, 0x9D) become U+FFFD, so every byte string has a reading.
std::string utf8FromWindows1252(std::string_view bytes);
