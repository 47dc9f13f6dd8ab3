// Rewinding in the crowded room of 100 objects. One rewind step at the worst
// point: the state wanted lies interval - 1 steps past the last snapshot, so
// a snapshot is put back and interval - 1 logged steps are played again.
// Keeping the history: the cost it adds to every step (a log entry, and a
// snapshot every interval steps). The rings' size is the memory budget.
#include <benchmark/benchmark.h>

#include <memory>

#include "world/room_setup.h"
#include "rewind/rewind_history.h"
#include "rules/room_step.h"
#include "tests/bench/bench_rooms.h"
#include "world/world.h"

namespace zem {
namespace {

RewindEntry entryOf(const World& w, std::int64_t clockMs) {
    RewindEntry e;
    e.clockMs = clockMs;
    e.stepDelay = static_cast<std::int16_t>(w.game.stepDelay);
    e.heldKey = static_cast<std::uint8_t>(w.game.heldKey);
    return e;
}

void BM_RewindStepWorstCase(benchmark::State& state) {
    auto w = std::make_unique<World>();
    w->rules.randomSeed = 1;
    setUpRoom(*w, crowdedRoom());
    drawWholeRoom(*w);
    BenchInput input(*w);
    const RewindLimits limits;
    auto history = std::make_unique<RewindHistory>(limits);
    std::int64_t clock = 1000;
    history->begin(*w, clock);
    // Three intervals and all but one step of the fourth: the last snapshot
    // is at 3 * interval, the position wanted interval - 1 past it.
    const int target = 4 * limits.interval - 1;
    for (int n = 1; n <= target; ++n) {
        runRoomStep(*w, input);
        clock += w->game.stepDelay;
        history->record(*w, entryOf(*w, input.nowMs()));
    }
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = allocationCount();
        history->restoreTo(*w, target);
        allocations += allocationCount() - before;
    }
    state.counters["interval"] = limits.interval;
    state.counters["steps_replayed"] = target - 3 * limits.interval;
    state.counters["budget_MB"] = static_cast<double>(RewindHistory::bytesFor(limits)) / (1024.0 * 1024.0);
    state.counters["reach_steps"] = (limits.snapshots - 1) * limits.interval;
    if (allocations != 0) state.SkipWithError("a rewind step allocated memory");
}
BENCHMARK(BM_RewindStepWorstCase)->Unit(benchmark::kMicrosecond);

void BM_StepWithRewindHistory(benchmark::State& state) {
    auto start = std::make_unique<World>();
    start->rules.randomSeed = 1;
    setUpRoom(*start, crowdedRoom());
    drawWholeRoom(*start);
    auto w = std::make_unique<World>(*start);
    BenchInput input(*w);
    auto history = std::make_unique<RewindHistory>();
    history->begin(*w, input.nowMs());
    long long allocations = 0;
    int sinceRestore = 0;
    for (auto _ : state) {
        const long long before = allocationCount();
        runRoomStep(*w, input);
        history->record(*w, entryOf(*w, input.nowMs()));
        allocations += allocationCount() - before;
        if (++sinceRestore == 100) {  // before the crowd settles, as the step benchmark does
            state.PauseTiming();
            *w = *start;
            history->begin(*w, input.nowMs());
            sinceRestore = 0;
            state.ResumeTiming();
        }
    }
    if (allocations != 0) state.SkipWithError("keeping the history allocated memory");
}
BENCHMARK(BM_StepWithRewindHistory);

}  // namespace
}  // namespace zem
