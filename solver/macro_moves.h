// Moves of the room at rest, for the best-first search: while nothing but
// the Zembrilote can move (no monster, fuse or explosion, every other object
// resting on something that is not the Zembrilote), walking changes nothing
// else, so the cells it can reach follow from the grid alone. A macro move
// is a walk there by the fewest entries and then one entry that changes the
// room: a push, a pick-up, a blow at a rock, or a throw after facing its way.
// Only its last walking entry and the action are played; the walk before
// them moves the Zembrilote straight to where it would stand.
#pragma once

#include <cstdint>
#include <vector>

#include "playfield/playfield.h"
#include "solver/entry_play.h"

namespace zem {

struct World;

// Whether nothing but the Zembrilote can move, read from the objects alone.
bool roomLooksQuiet(const World& w);

// Whether the room would be quiet but for objects breaking (rocks,
// balloons) that nothing rests on: when they go, nothing else moves.
bool onlyBreaking(const World& w);

// Whether a monster is left: it moves whatever the Zembrilote does.
bool monsterLeft(const World& w);

struct MacroMove {
    std::uint32_t first = 0;  // into the entries of the list
    std::uint16_t walk = 0;   // leading walking entries
    std::uint16_t length = 0; // all entries
};

class MacroMoves {
public:
    // The moves of w, which must look quiet, in a fixed order: by walk, then
    // by direction. entries() holds their entries.
    void generate(const World& w);

    const std::vector<MacroMove>& moves() const { return moves_; }
    const std::uint8_t* entries(const MacroMove& m) const { return entries_.data() + m.first; }

    // Where the Zembrilote can walk to: the smallest cell place (column-major,
    // as the grid) of its reachable stands, after generate().
    int regionMark() const { return regionMark_; }

    // Plays move m on player, whose world holds the state generate() saw:
    // entry by entry, but when the room is quiet the walk up to its last
    // entry by placing the Zembrilote. Stops at the first entry that does
    // not end at rest. played: the entries carried out, that one included.
    EntryEnd play(EntryPlayer& player, const MacroMove& m, bool quiet, int& steps, int& played) const;

    // The smallest cell place the Zembrilote can walk to from where it stands in w.
    static int regionMarkOf(const World& w);

private:
    static constexpr int kPlaces = kFieldColumns * kFieldRows;
    void walkFrom(const World& w);
    void pathTo(int place, std::vector<std::uint8_t>& out) const;
    void add(const std::vector<std::uint8_t>& walk, std::initializer_list<std::uint8_t> tail);

    std::vector<int> dist_ = std::vector<int>(kPlaces);
    std::vector<std::uint8_t> via_ = std::vector<std::uint8_t>(kPlaces);  // direction of the last step
    std::vector<int> order_;  // stands in the order reached
    std::vector<std::uint8_t> path_;
    std::vector<MacroMove> moves_;
    std::vector<std::uint8_t> entries_;
    int start_ = 0;
    int regionMark_ = 0;
};

// The first direction (left, right, up, down) in which the Zembrilote of w
// can step into free cells, or -1: pacing there and back waits three steps
// an entry, where an entry of no command waits one.
int stepAside(const World& w);
std::uint8_t entryOfDirection(int direction);

// Ends the settling pictures of w's resting blocks, which only their
// timers hold: states at rest that differ in nothing else then merge.
void settleLooks(World& w);

// Puts the Zembrilote of w at (column, row), both its cells and its rectangles,
// as a walk through free cells would leave it (its facing aside).
void placeZembrilote(World& w, int column, int row);

}  // namespace zem
