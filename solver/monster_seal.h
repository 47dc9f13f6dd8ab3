// Whether the monsters of a room in play are shut away from everything else.
// When the rest of the room stands still while a key is held, a monster that
// wanders where nothing else looks, and meets nothing it could kill, push or
// break, leaves it standing still for ever: holding on cannot solve the room.
// Naive play stops such holds instead of playing the wandering out.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"

namespace zem {

struct World;

class MonsterSeal {
public:
    // True when no monster can ever reach a cell that something else reads
    // (the cells in front of it, and for the Zembrilote those in front of the
    // key held and where a throw would land), nor stand beside the
    // Zembrilote or anything breakable. Only the free cells the monsters can
    // get to count: the rest of the room must stand still for it to hold.
    // code is the entry held (one of kSearchEntries).
    bool shutAway(const World& w, std::uint8_t code);

private:
    static constexpr std::size_t kCells = static_cast<std::size_t>(kFieldColumns * kFieldRows);
    static constexpr std::size_t kWays = kCells * 4;  // a cell and a direction

    // Monsters that only go straight on and turn where blocked: every cell
    // and direction each can stand in; false when one could meet the
    // Zembrilote, or a crusher or an alien something breakable.
    bool walkStraight(const World& w);
    // Any monster: every free cell joined to one.
    bool spread(const World& w);

    // Monsters walked one by one; with more, none is taken as shut away.
    static constexpr int kMaxWalkers = 8;

    // Room for every cell, so that no play allocates.
    std::array<std::uint8_t, kCells> reached_{};
    std::array<std::uint8_t, kCells> owners_{};   // a bit for each walked monster that can get there
    std::array<std::uint16_t, kWays> walked_{};   // stamp_ where the walk in hand has been
    std::array<std::uint16_t, kWays> queue_{};
    std::uint16_t stamp_ = 0;
};

}  // namespace zem
