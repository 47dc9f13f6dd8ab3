// Pictures for display tests: an 8-bit BMP encoder, an asset source held in
// memory, and a full set of the game's 31 pictures with recognisable pixels.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "assets/asset_source.h"
#include "display/picture_store.h"
#include "display/surface.h"

namespace zem::testing {

// Encodes a surface of at most 256 distinct colours as an uncompressed
// 8-bit BMP, bottom-up unless topDown.
std::vector<std::uint8_t> encodeBmp(const Surface& picture, bool topDown = false);

// Resources by exact name; lookups ignore case like the game's sources.
class MemoryAssetSource : public AssetSource {
public:
    void put(const std::string& name, std::vector<std::uint8_t> bytes) { files_[name] = std::move(bytes); }
    void remove(const std::string& name) { files_.erase(name); }
    bool find(std::string_view name) const override;
    bool load(std::string_view name, std::vector<std::uint8_t>& bytes) const override;

private:
    const std::vector<std::uint8_t>* lookup(std::string_view name) const;
    std::map<std::string, std::vector<std::uint8_t>> files_;
};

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
