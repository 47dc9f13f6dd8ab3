// The one palette shared by every picture: art characters and names map to
// palette indices, so all sheets use the same colours.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace picturegen {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
};

class Palette {
public:
    // Reads "CHAR RRGGBB NAME" lines; CHAR "-" gives a colour used by drawing
    // code only. Returns false and sets `error` on a malformed file.
    bool load(const std::string& path, std::string& error);

    // Index for an art character; kClear for '.', -2 for an unknown one.
    int indexOfChar(char c) const;
    // Index for a colour name or a single art character; -2 when unknown.
    int indexOfName(const std::string& name) const;
    const std::array<Rgb, 256>& colours() const { return colours_; }
    int size() const { return count_; }
    int white() const { return white_; }
    int black() const { return black_; }

private:
    std::array<Rgb, 256> colours_{};
    std::map<char, int> byChar_;
    std::map<std::string, int> byName_;
    int count_ = 0;
    int white_ = -2;
    int black_ = -2;
};

}  // namespace picturegen
