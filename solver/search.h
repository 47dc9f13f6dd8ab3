// The room solver: a breadth-first search over the entries of a replay, so
// the first solution found has the fewest entries. States reached before are
// merged by the hash of what the rules read; the search stops, saying it
// gave up, at its time or memory cap.
//
// A room too big to search whole is searched keeping only the most
// promising states of each depth: first a few thousand, for a short solution
// soon, then four times as many each time, for a shorter one, up to
// maxWidth, and last the whole search, which proves the best found shortest
// when it fits in time and memory. A solution found while narrowed is not
// proven shortest, and the outcome says so.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zem {

struct RoomData;

struct SolveProgress {
    int depth = 0;                // entries of the states being expanded
    long long explored = 0;       // entries played so far
    long long states = 0;         // distinct states kept so far
    long long frontier = 0;       // states of the depth being expanded
    double seconds = 0;
    double statesPerSecond = 0;   // entries played per second
    std::size_t memoryBytes = 0;
    bool narrowed = false;        // the search keeps only the most promising states
    std::size_t width = 0;        // how many a depth; 0: the whole search
};

struct SolveOptions {
    double maxSeconds = 60;
    int maxEntries = 10000;  // the most a replay takes
    int threads = 0;         // 0: one per processor, at most 8
    std::size_t maxMemoryBytes = std::size_t{2048} << 20;
    // The most states a narrowed search keeps a depth. 0: only the whole
    // search (it gives up at the limits instead).
    std::size_t maxWidth = 256000;
    // Called about once a second from the searching thread.
    std::function<void(const SolveProgress&)> progress;
};

enum class SolveResult { solved, none, gaveUp };

struct SolveOutcome {
    SolveResult result = SolveResult::none;
    std::vector<std::uint8_t> solution;  // step codes, when solved
    int entries = 0;
    int steps = 0;             // steps of the replay up to the solve
    long long explored = 0;    // over every search run
    long long states = 0;
    double seconds = 0;
    int narrowedAt = 0;        // the first depth narrowed, 0 when none was: a solution is then the shortest
    std::size_t narrowedWidth = 0;  // states a depth kept then
    std::string why;           // what the search stopped at, when it gave up or found none
};

SolveOutcome solveRoom(const RoomData& data, const SolveOptions& options);

std::string_view solveResultName(SolveResult result);

int defaultSolverThreads();

}  // namespace zem
