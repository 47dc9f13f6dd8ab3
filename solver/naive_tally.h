// Naive play's bookkeeping: a report's tallies by place, a solving string
// kept small, and the count of seeds each string solves on, merged from the
// tasks in their order so that the report does not depend on the threads.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "solver/naive_play.h"

namespace zem {

inline constexpr int kNaiveTallies = 5;

// heldAlone, twoSegments, threeSegments, afterWait, random.
NaiveTally& tallyAt(NaiveReport& r, int place);
int placeOf(const NaiveReport& r, const NaiveTally& t);

// A solve as little as it takes to keep many: the string as a player holds
// it (its segments, the last one's length left out), and how long that last
// segment was held up to the solve.
struct NaiveSolve {
    std::string string;
    int last = 0;
};

NaiveSolve naiveSolveOf(const std::vector<std::uint8_t>& steps);
std::vector<std::uint8_t> naiveSolveSteps(const NaiveSolve& s);

// Adds from's counts and, when into has none yet, from's example.
void mergeTally(NaiveTally& into, const NaiveTally& from);

// The seeds each string of a room solves on.
class SeedCounts {
public:
    // The solves of one task, of tally place, on seed. The tasks of a seed
    // must come together: a string counts once a seed.
    void add(int place, std::uint32_t seed, const std::vector<NaiveSolve>& solves);
    // Sets each tally's string that solves on the most seeds (the first seen of equals).
    void finish(NaiveReport& report) const;

private:
    struct Seeds {
        int seeds = 0;
        std::size_t order = 0;
        std::vector<std::uint8_t> steps;  // up to the solve on the first seed
        std::uint32_t first = 0;          // that seed
        std::uint32_t last = 0;           // the last seed it solved on
    };
    std::array<std::map<std::string, Seeds>, kNaiveTallies> strings_;
};

}  // namespace zem
