// Conversion between Latin-1 bytes and UTF-8 text.
#include "base/latin1.h"

namespace zem {

// Maps each byte to the code point of the same number and back, one character at a time.
std::string latin1ToUtf8(std::span<const std::uint8_t> bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::uint8_t b : bytes) {
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
        } else {
            // Two bits go in the lead byte, six in the next: 0xE9 becomes 0xC3 0xA9.
            out.push_back(static_cast<char>(0xC0 | (b >> 6)));
            out.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
    return out;
}

bool utf8ToLatin1(std::string_view utf8, std::string& latin1) {
    // Cleared first, so after a failure latin1 holds the characters converted before the bad one.
    latin1.clear();
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b < 0x80) {
            latin1.push_back(static_cast<char>(b));
            continue;
        }
        // Only the two-byte forms of U+0080..U+00FF fit in one byte.
        if ((b != 0xC2 && b != 0xC3) || i + 1 >= utf8.size()) return false;
        const auto next = static_cast<unsigned char>(utf8[i + 1]);
        if ((next & 0xC0) != 0x80) return false;
        // 0xC3 0xA9 gives 0xC0 | 0x29 = 0xE9.
        latin1.push_back(static_cast<char>(((b & 0x1F) << 6) | (next & 0x3F)));
        ++i;
    }
    return true;
}

}  // namespace zem
