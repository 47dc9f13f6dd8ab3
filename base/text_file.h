// Reading a whole text file (a room source, a golden replay file) with a
// message for every way it can fail: missing, a directory, not a regular
// file, larger than any such file can sensibly be, unreadable.
#pragma once

#include <cstddef>
#include <string>

namespace zem {

// Far above any real room set (the shipped 42 rooms are 56 KB as source, 200
// rooms would be under 300 KB), and small enough to read whole anywhere.
inline constexpr std::size_t kMaxTextFileBytes = std::size_t{4} << 20;

// Whole file into text; false with "PATH: why" in message when it cannot be
// read or is larger than kMaxTextFileBytes. A pipe or a device is refused
// without waiting on it.
bool readTextFile(const std::string& path, std::string& text, std::string& message);

}  // namespace zem
