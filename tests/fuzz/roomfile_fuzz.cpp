// Any bytes as a room file: the room list is filled, and each room is read
// and set up, first as stored and then with its check value made to match,
// so the set-up sees grids that the check value would otherwise keep out.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "playfield/room_file.h"
#include "world/room_setup.h"
#include "playfield/room_source.h"
#include "tests/support/fatal_trap.h"
#include "world/world.h"

namespace {

const std::string& scratchPath() {
    static const std::string path = "/tmp/zem-roomfile-fuzz-" + std::to_string(getpid()) + ".dat";
    return path;
}

void setUp(const zem::RoomData& data) {
    static auto world = std::make_unique<zem::World>();
    *world = zem::World{};
    // A fatal stop is a proper outcome for a bad room, not a finding.
    (void)zem::testing::fatalTextOf([&] { zem::setUpRoom(*world, data); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Four records and a bit are enough to reach every path; a whole room
    // file as a seed gives its first rooms.
    size = std::min<std::size_t>(size, 4 * zem::kRoomRecordSize + 100);
    if (std::FILE* out = std::fopen(scratchPath().c_str(), "wb")) {
        std::fwrite(data, 1, size, out);
        std::fclose(out);
    }
    zem::RoomFile file;
    if (!file.open(scratchPath(), zem::RoomFile::Mode::ReadOnly)) return 0;
    zem::RoomList list;
    zem::fillRoomList(file, list);
    for (int room = 1; room <= list.roomCount(); ++room) {
        zem::RoomRecordBuffer buffer;
        zem::RoomData roomData;
        zem::readRoomRecord(file, room, buffer, roomData);
        setUp(roomData);
        zem::storeRoomCheck(roomData);
        setUp(roomData);
        bool cut = false;
        (void)zem::storedSolutionSteps(buffer, &cut);
        std::vector<std::string> notes;
        (void)zem::roomSourceFromRecord(buffer, notes);
    }
    return 0;
}
