#include "base/FileText.h"

#include <filesystem>
#include <fstream>
#include <sstream>

bool readWholeFile(const std::string& path, std::string& text)
{
    // A folder opens like a file here and reads as nothing.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return false;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return false;
    }
    text = content.str();
    return true;
}
