// Pictures for display tests: an 8-bit BMP encoder and a full set of the
// game's 31 pictures with recognisable pixels.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/memory_asset_source.h"
#include "display/picture_store.h"
#include "display/surface.h"

namespace zem {

// Surfaces in test failures: their size and first differing pixel, not bytes.
void PrintTo(const Surface& surface, std::ostream* out);

}  // namespace zem

namespace zem::testing {

// Encodes a surface of at most 256 distinct colours as an uncompressed
// 8-bit BMP, bottom-up unless topDown.
std::vector<std::uint8_t> encodeBmp(const Surface& picture, bool topDown = false);

// The picture a test set holds under this name, at its proper size: pattern
// tiles are a gradient keyed by their number; sheets hold, in every slot, a
// diamond figure in the image half (colours varying by position) and its
// black mask in the other half, on white.
Surface fixturePicture(const std::string& name, int width, int height);

// Every picture of the game's table, encoded, under names in upper case
// (built once; copy it to change it).
const MemoryAssetSource& fixturePictureSource();

// A picture store loaded from fixturePictureSource (loaded once).
const PictureStore& fixturePictures();

}  // namespace zem::testing
