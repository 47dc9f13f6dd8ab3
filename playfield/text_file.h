// Reading a whole text file (a room source) with a message for every way it
// can fail: missing, a directory, not a regular file, unreadable.
#pragma once

#include <string>

namespace zem {

// Whole file into text; false with "PATH: why" in message when it cannot be read.
bool readTextFile(const std::string& path, std::string& text, std::string& message);

}  // namespace zem
