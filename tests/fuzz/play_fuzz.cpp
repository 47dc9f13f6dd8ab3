// Rooms made from the input, played: tiles, a target and up to 99 objects are
// placed where they fit, always with exactly one Zembrilote, and the rest of
// the input is a command stream played through the game's own step function
// for up to 1000 steps. After every step the world's invariants must hold:
// the grid and the object table agree, no object leaves the room, every count
// stays in bounds. A fatal stop of the rules is a finding too.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "playfield/room_record.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "tests/support/world_invariants.h"
#include "world/world.h"

namespace {

using namespace zem;

constexpr char kTiles[] = "123456789CDabcdefghijklmnopqrstuvwxyzEFGHI#$!%";
constexpr char kObjects[] = "QPRXYTB@JSZUWV";  // every kind but the Zembrilote
constexpr std::uint8_t kCommands[] = {kStepLeft, kStepRight, kStepUp, kStepDown, kStepThrow, kStepNone};
constexpr int kMaxPlaySteps = 1000;

struct RoomBuilder {
    RoomData data;
    std::array<std::array<bool, kRoomRows + 1>, kRoomColumns + 1> taken{};  // cells under an object

    // Places the object written ch with its top-left cell at (c, r) when its
    // footprint lies in the room on free cells; what lay there is cleared.
    bool place(char ch, int c, int r) {
        const int kind = cellCodeOf(static_cast<std::uint8_t>(ch)) - kFirstObjectCode + 1;
        const int size = kindTable()[static_cast<std::size_t>(kind)].width / kCellSize;
        if (c + size - 1 > kRoomColumns || r + size - 1 > kRoomRows) return false;
        for (int dc = 0; dc < size; ++dc)
            for (int dr = 0; dr < size; ++dr)
                if (taken[static_cast<std::size_t>(c + dc)][static_cast<std::size_t>(r + dr)]) return false;
        for (int dc = 0; dc < size; ++dc) {
            for (int dr = 0; dr < size; ++dr) {
                taken[static_cast<std::size_t>(c + dc)][static_cast<std::size_t>(r + dr)] = true;
                data.setGridChar(c + dc, r + dr, '.');
            }
        }
        data.setGridChar(c, r, static_cast<std::uint8_t>(ch));
        return true;
    }

    void tile(char ch, int c, int r) {
        if (!taken[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)]) data.setGridChar(c, r, static_cast<std::uint8_t>(ch));
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider in(bytes, size);
    RoomBuilder room;
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) room.data.setGridChar(c, r, '.');
    room.data.setPattern(in.ConsumeIntegralInRange(0, 13));
    room.data.setBonus(in.ConsumeIntegral<std::uint16_t>());

    // The Zembrilote first, so that it always finds room.
    room.place('L', in.ConsumeIntegralInRange(1, kRoomColumns - 1), in.ConsumeIntegralInRange(1, kRoomRows - 1));
    const int objects = in.ConsumeIntegralInRange(0, kMaxObjects - 1);
    for (int k = 0; k < objects; ++k) {
        const char ch = kObjects[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kObjects - 2)];
        room.place(ch, in.ConsumeIntegralInRange(1, kRoomColumns), in.ConsumeIntegralInRange(1, kRoomRows));
    }
    const int runs = in.ConsumeIntegralInRange(0, 60);
    for (int k = 0; k < runs; ++k) {
        const char ch = kTiles[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kTiles - 2)];
        int c = in.ConsumeIntegralInRange(1, kRoomColumns);
        int r = in.ConsumeIntegralInRange(1, kRoomRows);
        const bool across = in.ConsumeBool();
        for (int n = in.ConsumeIntegralInRange(1, 16); n > 0 && c <= kRoomColumns && r <= kRoomRows; --n) {
            room.tile(ch, c, r);
            (across ? c : r) += 1;
        }
    }
    if (in.ConsumeBool()) room.tile('A', in.ConsumeIntegralInRange(1, kRoomColumns), in.ConsumeIntegralInRange(1, kRoomRows));
    storeRoomCheck(room.data);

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
    playHeadless(*world, room.data, steps, options);
    return 0;
}
