/*
 * Reads a file's bytes unchanged, line ends included, and assigns text only once both failure
 * checks are passed.
 */
#include "app/FileText.h"

#include <fstream>
#include <sstream>

bool readWholeFile(const std::string& path, std::string& text)
{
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
