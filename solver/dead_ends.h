// Dead ends: the natural openings of a room (a key, one or two held
// segments, the same followed by a throw while something is carried) and
// whether the room can still be won from where they lead. A state is shown
// winnable by playing on into the stored solution (straight on, or after
// walking the opening back), or by a few entries that reach a state so
// shown or on the way of a solution a search found; what is left is searched
// by the solver within a budget: its "none" proves the opening lost. A state
// the search cannot finish is unknown, never lost; one where the Zembrilote
// is dying is a death, not a dead end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace zem {

struct RoomData;
struct SolveOutcome;

struct DeadEndPlan {
    std::uint32_t seed = 1;
    int longest = 20;          // entries of a held segment of an opening: 1 to this many
    double stateSeconds = 60;  // the solver's time for one state
    int searches = 4;          // the most states searched in a room
    std::size_t memoryBytes = std::size_t{2048} << 20;
    // The solver's narrowed searches before the whole one; 0: the whole
    // search alone, which is what proves a state lost.
    std::size_t width = 0;
    int threads = 0;            // 0: one per processor, at most 8
    // Called after each search with the opening searched from and what the
    // solver said.
    std::function<void(std::span<const std::uint8_t>, const SolveOutcome&)> searched;
};

struct DeadEndReport {
    int openings = 0;        // openings played
    int states = 0;          // the different states they lead to, the Zembrilote alive
    int playedOn = 0;        // of them, shown winnable by playing on into the stored solution
    int nearWon = 0;         // or by a few entries to a state so shown
    int searched = 0;        // searched by the solver
    int searchedWinnable = 0;
    int below = 0;           // reached through an opening already proven lost: lost too, not searched
    int notSearched = 0;     // left when the searches were used up
    // The openings proven lost, each the first to reach its state, and those
    // whose search ran out of its budget.
    std::vector<std::vector<std::uint8_t>> lost;
    std::vector<std::vector<std::uint8_t>> unknown;
};

// The openings of a room started on plan.seed, against its stored solution
// (empty: none is played on into).
DeadEndReport findDeadEnds(const RoomData& data, std::span<const std::uint8_t> stored, const DeadEndPlan& plan);

// The opening walked back: its segments in reverse order, each move the
// other way; throws are left out.
std::vector<std::uint8_t> walkedBack(std::span<const std::uint8_t> opening);

}  // namespace zem
