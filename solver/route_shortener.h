// Makes a solution shorter without losing it: cuts the loops where a state
// comes back, then from every state of the route searches a little breadth
// first for a later state of the route (or the solve) in fewer entries and
// takes the shortest way through those shortcuts, then tries leaving out a
// few entries at a time where the rest still solves. Every change is played
// through; the answer does not depend on the number of threads.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace zem {

struct SearchStart;

struct ShortenLimits {
    double maxSeconds = 10;
    int threads = 1;
    std::size_t maxMemoryBytes = std::size_t{256} << 20;
    const std::atomic<bool>* cancel = nullptr;
    // The most states each search from a state of the route keeps; 0: no
    // such searches, only cut loops and left-out entries.
    std::size_t localStates = 2048;
};

// route must solve the room from start; the answer solves it too, in no
// more entries.
std::vector<std::uint8_t> shortenRoute(const SearchStart& start, std::vector<std::uint8_t> route,
                                       const ShortenLimits& limits);

}  // namespace zem
