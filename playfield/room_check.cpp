// Counting a room's objects and targets, and naming its faults.
#include "playfield/room_check.h"

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "playfield/object_table.h"

namespace zem {

// Tallies a room's cells in one pass over its 1-based grid, then turns the tallies and the check
// value into fault messages. Each test in roomFaults runs whatever the others found, so one room
// can report several faults. The set-up check of a room file uses countRoom too, for the object
// count alone.
RoomCounts countRoom(const RoomData& data) {
    RoomCounts counts;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const int code = cellCodeOf(data.gridChar(c, r));
            if (code == kTargetCode) ++counts.targets;
            if (code < kFirstObjectCode) continue;
            // Kinds count from 1: the first object code gives kind 1, the next kind 2.
            const int kind = code - (kFirstObjectCode - 1);
            // A room whose only hopman does not fit gets two faults, since it adds to misplaced
            // but not to players.
            if (!footprintFits(kind, c, r)) {
                ++counts.misplaced;
                continue;
            }
            ++counts.objects;
            if (kind == kHopman) ++counts.players;
        }
    }
    return counts;
}

std::vector<std::string> roomFaults(const RoomData& data) {
    std::vector<std::string> faults;
    if (!roomCheckMatches(data)) faults.push_back("the check value does not match the room data");
    const RoomCounts counts = countRoom(data);
    if (counts.players != 1)
        faults.push_back("holds " + std::to_string(counts.players) + " Zembrilotes (\"L\"), not one");
    if (counts.objects > kMaxObjects)
        faults.push_back("holds " + std::to_string(counts.objects) + " moving objects, more than 100");
    if (counts.targets == 0) faults.push_back("has no target cell (\"A\")");
    if (counts.misplaced > 0)
        faults.push_back(std::to_string(counts.misplaced) + " objects reach past the room's edge and are left out");
    return faults;
}

}  // namespace zem
