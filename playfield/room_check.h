// The faults of a stored room that keep it from playing as its designer
// meant: what `zembrilote-rooms check` reports.
#pragma once

#include <string>
#include <vector>

#include "playfield/room_record.h"

namespace zem {

struct RoomCounts {
    int objects = 0;      // objects set-up creates (those that fit the room)
    int players = 0;      // hopman characters among them
    int targets = 0;      // target cells
    int misplaced = 0;    // objects whose footprint leaves the room (skipped)
};

RoomCounts countRoom(const RoomData& data);

// Empty when the room is sound: check value, exactly one hopman, at most 100
// objects, a target cell, every object inside the room.
std::vector<std::string> roomFaults(const RoomData& data);

}  // namespace zem
