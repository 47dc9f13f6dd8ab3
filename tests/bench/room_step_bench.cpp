// One whole room step (rules, drawing bookkeeping, endPush and the input
// phase; no pixels) in a crowded room of 100 objects, most of them moving.
// A counting allocator proves that a step allocates nothing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "playfield/room_record.h"
#include "playfield/room_setup.h"
#include "rules/room_step.h"
#include "world/world.h"

namespace {
std::atomic<long long> gAllocations{0};
}  // namespace

// Replacing the global pair with malloc and free is what the language allows;
// GCC takes the free inside operator delete for a mismatch.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace zem {
namespace {

// Nine lanes of two rows between walls, each crowded with walkers, aliens,
// crushers, spiders, rocks and balloons; the player walks in the last lane.
RoomData crowdedRoom() {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r == kRoomRows || c == 1 || c == kRoomColumns || ((r - 1) % 3 == 0 && c % 6 < 3);
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    // Eleven objects to a lane, twelve in the last one with the player at its end: 100.
    const char pattern[] = "ZSUWVZSBRZS";
    for (int lane = 0; lane < 9; ++lane) {
        const int row = 2 + lane * 3;
        const int count = lane == 8 ? 12 : 11;
        for (int k = 0; k < count; ++k) {
            const int column = 2 + (k * 38) / (count - 1);
            const char ch = lane == 8 && k == count - 1 ? 'L' : pattern[(k + lane) % 11];
            data.setGridChar(column, row, static_cast<std::uint8_t>(ch));
        }
    }
    storeRoomCheck(data);
    return data;
}

class BenchInput final : public StepInput {
public:
    explicit BenchInput(World& w) : w_(w) {}
    void waitForStep() override { clock_ += w_.game.stepDelay; }
    void readInput() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = (clock_ / 600) % 2 == 0 ? 'H' : 'L';  // back and forth
    }
    std::int64_t nowMs() const override { return clock_; }
    std::int32_t mouseDirection() override { return 0; }
    void commandKey(std::int32_t) override {}

private:
    World& w_;
    std::int64_t clock_ = 1000;
};

constexpr int kCycle = 100;  // steps before the room is set back to its start

void BM_RoomStep(benchmark::State& state) {
    auto start = std::make_unique<World>();
    start->rules.randomSeed = 1;
    setUpRoom(*start, crowdedRoom());
    drawWholeRoom(*start);
    auto w = std::make_unique<World>(*start);
    BenchInput input(*w);
    // How many objects change place in an average step of a restore cycle.
    long long moved = 0;
    for (int n = 0; n < kCycle; ++n) {
        Rect before[kMaxObjects];
        for (int i = 1; i <= w->objects.objectCount; ++i) before[i - 1] = w->objects[i].bounds;
        runRoomStep(*w, input);
        for (int i = 1; i <= w->objects.objectCount; ++i) moved += before[i - 1] == w->objects[i].bounds ? 0 : 1;
    }
    *w = *start;
    long long steps = 0;
    long long allocations = 0;
    int sinceRestore = 0;
    for (auto _ : state) {
        const long long before = gAllocations.load(std::memory_order_relaxed);
        runRoomStep(*w, input);
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++steps;
        if (++sinceRestore == kCycle) {  // before the crowd settles
            state.PauseTiming();
            *w = *start;
            sinceRestore = 0;
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = start->objects.objectCount;
    state.counters["moving"] = static_cast<double>(moved) / kCycle;
    state.counters["allocs_per_step"] = steps > 0 ? static_cast<double>(allocations) / static_cast<double>(steps) : 0;
    if (allocations != 0) state.SkipWithError("a room step allocated memory");
}
BENCHMARK(BM_RoomStep);

}  // namespace
}  // namespace zem
