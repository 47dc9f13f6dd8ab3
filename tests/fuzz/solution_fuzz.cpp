// Any bytes as a stored solution: the first two bytes are the stored length
// (signed, little-endian, as in the record), the rest the packed field. It is
// unpacked with the replay guards and replayed for a few hundred steps in a
// small room with a bit of everything, so commands meet real rules.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "world/room_setup.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "world/solution_recorder.h"
#include "tests/support/fatal_trap.h"
#include "world/world.h"

namespace {

// The Zembrilote stands on the floor with room to move and nothing above it,
// so the commands of the input are carried out; items, blocks on a ledge and
// every monster kind lie within a few cells either way.
const char* const kRoom =
    "name: fuzz\nbonus: 10\npattern: 1\ngrid:\n"
    "111111111111111111111111111111111111111111\n"
    "1........................................1\n"
    "1....R...................................1\n"
    "1....................................B...1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................W...............1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1..........R...Q...Y.....................1\n"
    "1........................................1\n"
    "1..........111111111111..................1\n"
    "1........................................1\n"
    "1........................................1\n"
    "1.................................V......1\n"
    "1X...........................T...........1\n"
    "1........................................1\n"
    "1....J..@.Q....L..J..R..B..S.....Z...U...1\n"
    "1............A...........................1\n"
    "111111111111111111111111111111111111111111\n";

const zem::RoomSource& room() {
    static const zem::RoomSource parsed = [] {
        std::vector<zem::RoomSource> rooms;
        std::string message;
        if (!zem::parseRoomSources(kRoom, "fuzz.room", rooms, message)) {
            std::fprintf(stderr, "%s\n", message.c_str());
            std::abort();
        }
        return rooms.front();
    }();
    return parsed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    zem::RoomRecord record;
    std::string message;
    if (!zem::makeRoomRecord(room(), record, message)) std::abort();
    record.setSolutionLength(static_cast<std::int16_t>(data[0] | (data[1] << 8)));
    const std::size_t packed = std::min<std::size_t>(size - 2, zem::kSolutionDataSize);
    std::memcpy(record.solutionData().data(), data + 2, packed);

    // The record's own replay start and the tool's unpacking agree.
    static auto world = std::make_unique<zem::World>();
    *world = zem::World{};
    const std::vector<std::uint8_t> steps = zem::storedSolutionSteps(record);
    // (A damaged form can start a replay that has no entry to give.)
    if (zem::startReplay(*world, record)) {
        if (world->recorder.stepCount != static_cast<std::int32_t>(steps.size())) std::abort();
    } else if (!steps.empty()) {
        std::abort();
    }

    *world = zem::World{};
    zem::HeadlessOptions options;
    options.maxSteps = 300;
    (void)zem::testing::fatalTextOf([&] { zem::playHeadless(*world, record.roomData(), steps, options); });
    return 0;
}
