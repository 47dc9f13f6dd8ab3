// Reading the game's pictures: uncompressed 8-bit BMP files with a colour
// table (BITMAPINFOHEADER or a later version of it, bottom-up or top-down),
// turned into surfaces of 32-bit pixels.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "display/surface.h"

namespace zem {

// Largest width or height accepted; the biggest picture is 1128 pixels wide.
inline constexpr int kMaxBmpSide = 4096;

// Decodes bytes into out. On failure returns false, leaves out untouched and
// says why in *why (when given).
bool decodeBmp(std::span<const std::uint8_t> bytes, Surface& out, std::string* why = nullptr);

}  // namespace zem
