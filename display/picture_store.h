// The game's 31 pictures, loaded once by name from an asset source and kept
// as surfaces. Names are compared without regard to case ("PAT_13" finds
// "Pat_13"). A picture that is missing, unreadable or of the wrong size stops
// the program with a message naming it.
#pragma once

#include <array>
#include <string_view>

#include "assets/asset_source.h"
#include "display/surface.h"

namespace zem {

struct PictureInfo {
    std::string_view name;
    int width = 0;
    int height = 0;
};

inline constexpr int kPictureCount = 31;

// Every picture of the game with its fixed size, in a stable order.
const std::array<PictureInfo, kPictureCount>& pictureTable();

class PictureStore {
public:
    // Loads every picture of the table; stops through fatalError on the first
    // one that is missing, cannot be decoded or has the wrong size.
    void loadAll(const AssetSource& source);
    // Puts one picture of the table in place, checked like a loaded one
    // (tools and benchmarks that make their pictures in memory).
    void set(std::string_view name, Surface picture);

    // The picture of that name, or nullptr when no such picture exists.
    const Surface* find(std::string_view name) const;
    // The picture of that name; stops through fatalError when there is none.
    const Surface& get(std::string_view name) const;

    bool loaded() const { return loaded_; }

private:
    std::array<Surface, kPictureCount> pictures_;  // 0 x 0 until set; every picture has a size
    bool loaded_ = false;
};

}  // namespace zem
