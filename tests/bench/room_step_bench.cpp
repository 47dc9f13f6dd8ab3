// One whole room step (rules, drawing bookkeeping, endPush and the input
// phase; no pixels) in a crowded room of 100 objects, most of them moving.
// The counting allocator proves that a step allocates nothing.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/room_setup.h"
#include "rules/room_step.h"
#include "tests/bench/bench_rooms.h"
#include "world/world.h"

namespace zem {
namespace {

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
        const long long before = allocationCount();
        runRoomStep(*w, input);
        allocations += allocationCount() - before;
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
