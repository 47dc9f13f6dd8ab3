// Reading the palette file.
#include "palette.h"

#include <fstream>
#include <sstream>

#include "canvas.h"

namespace picturegen {

// Numbers the colours of a palette file in reading order and enters each under its name and,
// unless marked "-", its art character, so both lookups give the same index for one colour. load
// stops at the first bad line and keeps the entries already read. The lookups find no colour until
// it has run.
bool Palette::load(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open palette " + path;
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        std::istringstream words(line);
        std::string ch, hex, name;
        if (!(words >> ch) || ch[0] == '#') continue;
        if (!(words >> hex >> name) || ch.size() != 1 || hex.size() != 6 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            error = path + ":" + std::to_string(lineNo) + ": expected CHAR RRGGBB NAME";
            return false;
        }
        if (count_ == 256) {
            error = path + ": more than 256 colours";
            return false;
        }
        // "-" may repeat because it never enters byChar_; "." is refused because indexOfChar keeps
        // it for transparent pixels.
        if (byName_.count(name) || (ch != "-" && byChar_.count(ch[0])) || ch == ".") {
            error = path + ":" + std::to_string(lineNo) + ": colour given twice: " + line;
            return false;
        }
        // The digits were checked above, so stoul cannot throw here. For ff8000 the shifts and
        // casts give 255, 128, 0.
        const unsigned long value = std::stoul(hex, nullptr, 16);
        colours_[static_cast<std::size_t>(count_)] = {static_cast<std::uint8_t>(value >> 16),
                                                      static_cast<std::uint8_t>(value >> 8),
                                                      static_cast<std::uint8_t>(value)};
        if (ch != "-") byChar_[ch[0]] = count_;
        byName_[name] = count_;
        if (value == 0xffffff && white_ < 0) white_ = count_;
        if (value == 0x000000 && black_ < 0) black_ = count_;
        ++count_;
    }
    if (white_ < 0 || black_ < 0) {
        error = path + ": the palette needs pure white and pure black for the masks";
        return false;
    }
    return true;
}

int Palette::indexOfChar(char c) const {
    if (c == '.') return kClear;
    const auto it = byChar_.find(c);
    return it == byChar_.end() ? -2 : it->second;
}

int Palette::indexOfName(const std::string& name) const {
    const auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    // A full name wins over an art character. "." counts as unknown here, since callers want a
    // real palette index.
    if (name.size() == 1) return indexOfChar(name[0]) == kClear ? -2 : indexOfChar(name[0]);
    return -2;
}

}  // namespace picturegen
