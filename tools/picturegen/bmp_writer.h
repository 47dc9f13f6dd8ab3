// Writing a canvas as an uncompressed 8-bit bitmap with a 256-colour palette.
#pragma once

#include <string>

#include "canvas.h"
#include "palette.h"

namespace picturegen {

// Transparent pixels are written as white. False when the file cannot be written.
bool writeBmp(const std::string& path, const Canvas& picture, const Palette& palette);

}  // namespace picturegen
