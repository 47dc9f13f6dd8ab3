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

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zem {

struct RoomData;
struct World;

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
    int bestEntries = 0;          // of the best solution found so far; 0: none yet
};

struct SolveOptions {
    double maxSeconds = 60;
    int maxEntries = 10000;  // the most a replay takes
    int threads = 0;         // 0: one per processor, at most 8
    std::size_t maxMemoryBytes = std::size_t{2048} << 20;
    // The most states a narrowed search keeps a depth. 0: only the whole
    // search (it gives up at the limits instead).
    std::size_t maxWidth = 256000;
    // solveRoom: the random seed the room starts with (play's is 1), and
    // the entries played first, as play plays them; the search starts from
    // the state they lead to.
    std::uint32_t seed = 1;
    std::vector<std::uint8_t> startSteps;
    // When set, the search ends soon after it turns true, with the best
    // solution found so far (gave-up when none was).
    const std::atomic<bool>* cancel = nullptr;
    // Called about once a second from the searching thread.
    std::function<void(const SolveProgress&)> progress;
};

enum class SolveResult { solved, none, gaveUp };

struct SolveOutcome {
    SolveResult result = SolveResult::none;
    std::vector<std::uint8_t> solution;  // step codes from the start state on, when solved
    int entries = 0;           // of the solution
    int steps = 0;             // steps of the whole replay up to the solve (start steps included)
    long long explored = 0;    // over every search run
    long long states = 0;
    double seconds = 0;
    int narrowedAt = 0;        // the first depth narrowed, 0 when none was: a solution is then the shortest
    std::size_t narrowedWidth = 0;  // states a depth kept then
    std::string why;           // what the search stopped at, when it gave up or found none
};

// From the start of the room (with options.seed), or from the state after
// options.startSteps. "none" only when it is proven: every state reachable
// from the start was explored (or every one within maxEntries entries). A
// solution found is checked by replaying startSteps and it through play.
SolveOutcome solveRoom(const RoomData& data, const SolveOptions& options);

// From a room in play as the game loop leaves it between two steps (data is
// the room it was set up from; options.seed and startSteps are not read):
// the search starts at the next step at which the Zembrilote stands in a
// cell, and the solution is the entries from there on; steps count from
// start. It reads start only before it returns, so the caller may run it on
// any thread while its own copy of the world stays put.
SolveOutcome solveFrom(const World& start, const RoomData& data, const SolveOptions& options);

std::string_view solveResultName(SolveResult result);

int defaultSolverThreads();

}  // namespace zem
