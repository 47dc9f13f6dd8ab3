// Where a search starts, shared by the breadth-first and the best-first
// searches: a room in play, or the room set up with a seed and the entries
// played first; and the check that a solution found replays from there.
#pragma once

#include <cstdint>
#include <vector>

#include "solver/entry_play.h"

namespace zem {

struct RoomData;
struct World;

struct SearchStart {
    const RoomData& data;
    const World* world = nullptr;
    std::uint32_t seed = 1;
    std::vector<std::uint8_t> steps;

    // Sets player up at the start and runs to its first step at rest.
    EntryEnd startRoot(EntryPlayer& player, int& steps) const;

    // Whether solution solves the room from the start: through play itself
    // (the start steps, then it) or, from a room in play, through a player
    // of its own. steps: of the whole replay.
    bool replays(const std::vector<std::uint8_t>& solution, int& steps) const;
};

}  // namespace zem
