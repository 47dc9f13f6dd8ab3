// Small helpers for tests that build rooms: a room data block written cell by
// cell.
#pragma once

#include <string_view>

#include "playfield/room_record.h"

namespace zem::test {

// A room of "." everywhere, with the check value stored.
inline RoomData emptyRoom() {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) data.setGridChar(c, r, '.');
    storeRoomCheck(data);
    return data;
}

// Writes text into the grid from (column, row) on to the right, then
// stores a fresh check value.
inline void put(RoomData& data, int column, int row, std::string_view text) {
    for (char ch : text) data.setGridChar(column++, row, static_cast<std::uint8_t>(ch));
    storeRoomCheck(data);
}

}  // namespace zem::test
