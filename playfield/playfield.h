// The grid the rules move on: 44 x 30 signed cells (the room plus a border
// ring), stored column by column so the restart point can copy it as a block.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"

namespace zem {

// Cell values: -1 border, 0 free, 1..100 object index, 101..143 static cell.
inline constexpr std::int32_t kBorderCell = -1;
inline constexpr std::int32_t kFreeCell = 0;
inline constexpr std::int32_t kStaticBase = 100;

// Static cells a blast destroys: codes 1..3 and 33..43.
inline bool isDestructibleWall(std::int32_t v) { return (v >= 101 && v <= 103) || (v >= 133 && v <= 143); }

struct Playfield {
    std::array<std::int32_t, kFieldColumns * kFieldRows> cells{};

    // Column c in 0..43, row r in 0..29.
    std::int32_t& at(int c, int r) { return cells[static_cast<std::size_t>(c * kFieldRows + r)]; }
    std::int32_t at(int c, int r) const { return cells[static_cast<std::size_t>(c * kFieldRows + r)]; }

    // Border ring -1, interior 0.
    void reset();
    friend bool operator==(const Playfield&, const Playfield&) = default;
};

static_assert(sizeof(Playfield) == 5280, "the restart point copies exactly 5280 bytes");

}  // namespace zem
