// The stored solution played on many random seeds: where monsters draw from
// the seed, a player's game seldom starts from the seed the replay uses, so a
// solution that solves on few seeds leaves the room to luck.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace zem {

struct RoomData;

struct SeedSweep {
    bool drawn = false;  // a monster draws from the seed; when not, every seed plays alike and one was played
    int played = 0;      // seeds played
    int solved = 0;      // of them, those the steps solve on
    std::vector<std::uint32_t> failing;  // the first few seeds they do not solve on

    // A share of at least 95 in 100: the solution does not rest on luck.
    bool reliable() const { return solved * 100 >= played * 95; }
};

// The steps played as play plays them on seeds first .. first + count - 1.
SeedSweep sweepSeeds(const RoomData& data, std::span<const std::uint8_t> steps, std::uint32_t first, int count,
                     int threads);

// The seeds first .. first + count - 1, in order.
std::vector<std::uint32_t> seedRange(std::uint32_t first, int count);

}  // namespace zem
