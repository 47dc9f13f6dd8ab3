// Rooms made from the input, played: tiles, a target and up to 99 objects are
// placed where they fit, always with exactly one Zembrilote, and the rest of
// the input is a command stream played through the game's own step function
// for up to 1000 steps. After every step the world's invariants must hold:
// the grid and the object table agree, no object leaves the room, every count
// stays in bounds. A fatal stop of the rules is a finding too.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "tests/fuzz/fuzzed_room.h"
#include "tests/support/world_invariants.h"
#include "world/world.h"

namespace {

using namespace zem;

constexpr std::uint8_t kCommands[] = {kStepLeft, kStepRight, kStepUp, kStepDown, kStepThrow, kStepNone};
constexpr int kMaxPlaySteps = 1000;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider in(bytes, size);
    const RoomData room = testing::fuzzedRoom(in);

    std::vector<std::uint8_t> steps;
    while (in.remaining_bytes() > 0 && steps.size() < static_cast<std::size_t>(kMaxPlaySteps)) {
        steps.push_back(kCommands[in.ConsumeIntegral<std::uint8_t>() % sizeof kCommands]);
    }

    static auto world = std::make_unique<World>();
    *world = World{};
    int step = 0;
    HeadlessOptions options;
    options.maxSteps = kMaxPlaySteps;
    options.observe = [&step](const World& w) {
        ++step;
        const std::string why = testing::worldInvariantBroken(w);
        if (!why.empty()) {
            std::fprintf(stderr, "step %d: %s\n", step, why.c_str());
            std::abort();
        }
    };
    playHeadless(*world, room, steps, options);
    return 0;
}
