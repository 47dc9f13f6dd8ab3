// Tallies by place, solves kept as strings, and seeds counted per string.
#include "solver/naive_tally.h"

#include <algorithm>

namespace zem {

// Turns solving entry lists into text keys and back, and counts the seeds each key solves on. The
// last segment's length stays out of the key, so a string that solves sooner on one seed than on
// another is still one string. SeedCounts::add gathers keys by place; finish then picks each
// place's best.
NaiveTally& tallyAt(NaiveReport& r, int place) {
    NaiveTally* all[kNaiveTallies] = {&r.heldAlone, &r.twoSegments, &r.threeSegments, &r.afterWait, &r.random};
    return *all[place];
}

// Matches by address, so t must be a member of r itself, not a copy; the order must stay that of
// tallyAt.
int placeOf(const NaiveReport& r, const NaiveTally& t) {
    const NaiveTally* all[kNaiveTallies] = {&r.heldAlone, &r.twoSegments, &r.threeSegments, &r.afterWait, &r.random};
    return static_cast<int>(std::find(all, all + kNaiveTallies, &t) - all);
}

NaiveSolve naiveSolveOf(const std::vector<std::uint8_t>& steps) {
    NaiveSolve s;
    for (std::size_t i = 0; i < steps.size();) {
        std::size_t k = i + 1;
        while (k < steps.size() && steps[k] == steps[i]) ++k;
        s.string += static_cast<char>(steps[i]);  // no step code is a digit or a comma
        // X X X Y Y gives "X3,Y" with last 2; an empty list gives an empty string and 0.
        if (k < steps.size()) s.string += std::to_string(k - i) + ",";
        s.last = static_cast<int>(k - i);
        i = k;
    }
    return s;
}

std::vector<std::uint8_t> naiveSolveSteps(const NaiveSolve& s) {
    std::vector<std::uint8_t> steps;
    for (std::size_t i = 0; i < s.string.size();) {
        const auto code = static_cast<std::uint8_t>(s.string[i++]);
        std::size_t count = static_cast<std::size_t>(s.last);
        // Only the final segment has nothing after its code, and so keeps the count from last.
        if (i < s.string.size()) {
            const std::size_t comma = s.string.find(',', i);
            count = std::stoul(s.string.substr(i, comma - i));
            i = comma + 1;
        }
        steps.insert(steps.end(), count, code);
    }
    return steps;
}

void mergeTally(NaiveTally& into, const NaiveTally& from) {
    into.tried += from.tried;
    into.solved += from.solved;
    if (into.example.empty() && from.any()) {
        into.example = from.example;
        into.exampleSeed = from.exampleSeed;
    }
}

void SeedCounts::add(int place, std::uint32_t seed, const std::vector<NaiveSolve>& solves) {
    std::map<std::string, Seeds>& seen = strings_[static_cast<std::size_t>(place)];
    for (const NaiveSolve& s : solves) {
        Seeds& e = seen[s.string];
        // Only the latest seed is remembered, so a seed returning after another would count twice.
        if (e.seeds > 0 && e.last == seed) continue;
        if (e.seeds++ == 0) {
            // The new entry is already in the map, so orders start at 1.
            e.order = seen.size();
            e.steps = naiveSolveSteps(s);
            e.first = seed;
        }
        e.last = seed;
    }
}

void SeedCounts::finish(NaiveReport& report) const {
    for (int place = 0; place < kNaiveTallies; ++place) {
        NaiveTally& t = tallyAt(report, place);
        const Seeds* best = nullptr;
        for (const auto& [string, e] : strings_[static_cast<std::size_t>(place)]) {
            // The map runs in key order, so ties need order to find the string added first.
            if (!best || e.seeds > best->seeds || (e.seeds == best->seeds && e.order < best->order)) best = &e;
        }
        if (best) {
            t.most = best->steps;
            t.mostSeed = best->first;
            t.mostSeeds = best->seeds;
        }
    }
}

}  // namespace zem
