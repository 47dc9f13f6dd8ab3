// Plays the seeds on a few threads; each seed is its own headless game.
#include "solver/seed_sweep.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "rules/headless_player.h"
#include "solver/entry_play.h"
#include "solver/search.h"
#include "solver/state_codec.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::size_t kFailingShown = 5;

}  // namespace

// The sum is unsigned and wraps past the largest seed: from 4294967295, a count of 2 gives
// 4294967295 and then 0. A count of zero or less gives an empty list.
std::vector<std::uint32_t> seedRange(std::uint32_t first, int count) {
    std::vector<std::uint32_t> seeds;
    for (int k = 0; k < count; ++k) seeds.push_back(first + static_cast<std::uint32_t>(k));
    return seeds;
}

SeedSweep sweepSeeds(const RoomData& data, std::span<const std::uint8_t> steps, std::uint32_t first, int count,
                     int threads) {
    SeedSweep sweep;
    {
        // One setup with the first seed shows whether anything in the room steers by random.
        EntryPlayer player;
        int n = 0;
        player.start(data, n, first);
        sweep.drawn = seedSteersPlay(player.world());
    }
    // At least one seed is played even for a count of zero or less, so played stays above 0 and
    // the share in reliable() has something to measure.
    const std::vector<std::uint32_t> seeds = seedRange(first, sweep.drawn ? std::max(count, 1) : 1);
    // One char a seed, not vector<bool>: that packs neighbours into shared bits, which threads
    // could not write independently.
    std::vector<char> solved(seeds.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        // The shared counter hands each index to one thread, so no two write the same element.
        for (std::size_t k = next++; k < seeds.size(); k = next++) {
            auto w = std::make_unique<World>();  // play sets up a world that holds no room yet
            HeadlessOptions options;
            options.seed = seeds[k];
            solved[k] = playHeadless(*w, data, steps, options).result == HeadlessResult::solved;
        }
    };
    const int n = std::max(1, std::min(threads > 0 ? threads : defaultSolverThreads(), static_cast<int>(seeds.size())));
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too: n = 4 starts three threads.
    for (int t = 1; t < n; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    sweep.played = static_cast<int>(seeds.size());
    // Read after the joins, in index order, so failing lists the earliest seeds whichever thread
    // finished first.
    for (std::size_t k = 0; k < seeds.size(); ++k) {
        if (solved[k]) {
            ++sweep.solved;
        } else if (sweep.failing.size() < kFailingShown) {
            sweep.failing.push_back(seeds[k]);
        }
    }
    return sweep;
}

}  // namespace zem
