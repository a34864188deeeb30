#pragma once
// Reading a whole file as text: key scripts, recorded demos, the service's settings.

#include <string>

// False when the file cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& text);
