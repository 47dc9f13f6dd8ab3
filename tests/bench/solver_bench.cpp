// The solver's speed: states played per second (an entry played from a
// stored state, the child captured, hashed and merged) in the old
// Breakthrough room, searched whole to 16 entries, on 1, 2 and 4 threads.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_source.h"
#include "solver/search.h"

namespace zem {
namespace {

RoomData breakthrough() {
    std::ifstream in(std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/old-26-breakthrough.room");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RoomSource> rooms;
    std::string message;
    if (!parseRoomSources(text.str(), "old-26-breakthrough.room", rooms, message) || rooms.empty()) return RoomData{};
    return rooms[0].data;
}

void BM_SolverStates(benchmark::State& state) {
    const RoomData data = breakthrough();
    SolveOptions options;
    options.maxEntries = 16;
    options.maxWidth = 0;  // the whole search: the same work every time
    options.maxSeconds = 600;
    options.threads = static_cast<int>(state.range(0));
    long long played = 0;
    long long states = 0;
    for (auto _ : state) {
        const SolveOutcome o = solveRoom(data, options);
        if (o.result != SolveResult::none) state.SkipWithError("the search did not run to its entry limit");
        played += o.explored;
        states = o.states;
    }
    state.SetItemsProcessed(played);
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["distinct_states"] = static_cast<double>(states);
}
BENCHMARK(BM_SolverStates)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zem
