// Writing a surface as a PNG file (8-bit RGB), for the room tool's renders.
// The image data is compressed by a small deflate of our own (fixed codes,
// LZ77 matches), so no compression library is needed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/surface.h"

namespace zem {

std::vector<std::uint8_t> encodePng(const Surface& surface);

// Writes the PNG to path; false, with the reason in *error, when it fails.
bool writePng(const Surface& surface, const std::string& path, std::string* error = nullptr);

}  // namespace zem
