// The set-up check of a room file's rooms; see room_file_check.h.
#include "playfield/room_file_check.h"

#include <algorithm>

#include "playfield/object_table.h"
#include "playfield/room_check.h"

namespace zem {

// Goes through the rooms in file order and stops at the first that fails, testing the check value
// before the object count, so a room with both faults gives checkValue.
BrokenRoom firstBrokenRoom(const RoomFile& file, int rooms) {
    RoomRecord record;
    // Capped because readRecord ends the program on an index past the last record.
    const int count = std::min(rooms, file.recordCount());
    for (int k = 0; k < count; ++k) {
        file.readRecord(k, record);
        const RoomData data = record.roomData();
        if (!roomCheckMatches(data)) return {k + 1, BrokenRoom::Why::checkValue};
        if (countRoom(data).objects > kMaxObjects) return {k + 1, BrokenRoom::Why::tooManyObjects};
    }
    return {};
}

}  // namespace zem
