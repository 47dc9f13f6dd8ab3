// The solver's speed: states played per second (an entry played from a
// stored state, the child captured, hashed and merged) in the old
// Breakthrough room, searched whole to 16 entries, on 1, 2 and 4 threads;
// and the time to solve small rooms as solve does (narrowed, then whole,
// which proves the shortest): the old Hot Air and the spider's pit room;
// and the best-first search over moves alone on the second edition's
// Stepping Stones and Boulder: its states and entries played per second and
// its time to a solution; and the same for the best-first width search alone
// (to its first solution, shortened; no search for a shorter one after it)
// on Stepping Stones and the old Breakthrough.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_source.h"
#include "solver/macro_search.h"
#include "solver/novelty_search.h"
#include "solver/search.h"
#include "solver/search_start.h"

namespace zem {
namespace {

RoomData fixtureRoom(const std::string& name, std::size_t index = 0) {
    std::ifstream in(std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RoomSource> rooms;
    std::string message;
    if (!parseRoomSources(text.str(), name, rooms, message) || rooms.size() <= index) return RoomData{};
    return rooms[index].data;
}

RoomData breakthrough() { return fixtureRoom("old-26-breakthrough.room"); }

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

// Time to a proven shortest solution; range(0) picks the room.
void BM_SolverTimeToSolve(benchmark::State& state) {
    const RoomData data = state.range(0) == 0 ? fixtureRoom("old-05-hot-air.room") : fixtureRoom("pot-pit.room", 1);
    SolveOptions options;
    options.maxSeconds = 600;
    options.threads = 4;
    int entries = 0;
    long long played = 0;
    for (auto _ : state) {
        const SolveOutcome o = solveRoom(data, options);
        if (o.result != SolveResult::solved || o.narrowedAt != 0) state.SkipWithError("not solved and proven shortest");
        entries = o.entries;
        played += o.explored;
    }
    state.SetLabel(state.range(0) == 0 ? "old Hot Air" : "pit with a spider");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SolverTimeToSolve)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0) picks the room, range(1) the threads.
void BM_MacroSearchTimeToSolve(benchmark::State& state) {
    const char* file = state.range(0) == 0 ? "second-edition/18-stepping-stones.room" : "second-edition/19-boulder.room";
    const RoomData data = fixtureRoom(file);
    SolveOptions options;
    options.maxSeconds = 600;
    options.threads = static_cast<int>(state.range(1));
    options.maxMemoryBytes = std::size_t{2048} << 20;
    int entries = 0;
    long long played = 0, states = 0;
    for (auto _ : state) {
        const SearchStart start{data};
        const SolveOutcome o = macroSearch(start, options);
        if (o.result != SolveResult::solved) state.SkipWithError("not solved");
        entries = o.entries;
        played += o.explored;
        states += o.states;
    }
    state.SetLabel(state.range(0) == 0 ? "Stepping Stones" : "Boulder");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["entries_played_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MacroSearchTimeToSolve)->Args({0, 1})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

// range(0) picks the room, range(1) the threads.
void BM_NoveltySearchTimeToSolve(benchmark::State& state) {
    const RoomData data = state.range(0) == 0 ? fixtureRoom("second-edition/18-stepping-stones.room") : breakthrough();
    SolveOptions options;
    options.maxSeconds = 600;
    options.threads = static_cast<int>(state.range(1));
    options.maxMemoryBytes = std::size_t{2048} << 20;
    int entries = 0;
    long long played = 0, states = 0;
    for (auto _ : state) {
        const SearchStart start{data};
        const SolveOutcome o = noveltySearch(start, options, 1);  // the first solution, shortened
        if (o.result != SolveResult::solved) state.SkipWithError("not solved");
        entries = o.entries;
        played += o.explored;
        states += o.states;
    }
    state.SetLabel(state.range(0) == 0 ? "Stepping Stones" : "old Breakthrough");
    state.counters["entries"] = static_cast<double>(entries);
    state.counters["entries_played_per_second"] = benchmark::Counter(static_cast<double>(played), benchmark::Counter::kIsRate);
    state.counters["states_per_second"] = benchmark::Counter(static_cast<double>(states), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_NoveltySearchTimeToSolve)->Args({0, 1})->Args({0, 4})->Args({1, 4})->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace zem
