// How far a pot is from resting on the target, in cells, along the ways a
// two-cell-square pot fits through the room's static cells as they are at
// the start. The novelty search orders states by it; a guess where a blast
// opens a way, never used to prune.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"

namespace zem {

struct World;

class PotDistance {
public:
    static constexpr std::uint32_t kFar = 0xffff;  // no pot, or none can get there

    explicit PotDistance(const World& root);

    // Of the nearest pot of w, at most kFar.
    std::uint32_t of(const World& w) const;
    // The fewest columns a pot of w has to go to stand on the target: only
    // pushes move a pot sideways, a column an entry; kFar without a pot.
    std::uint32_t columnsToGo(const World& w) const;

private:
    // By the pot's top-left cell, column-major as the grid.
    std::array<std::uint16_t, kFieldColumns * kFieldRows> cells_{};
    int targetColumn_ = 0;
    int targetRow_ = 0;  // of the pot's top-left cell when it stands on the target
};

}  // namespace zem
