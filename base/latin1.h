// Room names are stored as single-byte Latin-1 text; the rest of the program
// (the tool's output, the window, room sources) speaks UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zem {

// Every byte is a Latin-1 character, so this never fails.
std::string latin1ToUtf8(std::span<const std::uint8_t> bytes);

// False when the text is not valid UTF-8 or holds a character above U+00FF.
bool utf8ToLatin1(std::string_view utf8, std::string& latin1);

}  // namespace zem
