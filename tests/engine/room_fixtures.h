// Small helpers for tests that build rooms: a room data block written cell by
// cell, a walled room with a floor, and the rooms of a fixture source.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"

namespace zem::test {

// Entries written as the tools take them ("L*4 T N*2"); a test fails on a typo.
inline std::vector<std::uint8_t> stepsOf(std::string_view text) {
    std::vector<std::uint8_t> steps;
    std::string message;
    EXPECT_TRUE(parseSteps(text, steps, message)) << message;
    return steps;
}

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

// A walled room whose floor is row 27, the player and objects standing on
// it (objects two cells square, by their top-left cell), the target in the
// floor at targetColumn (none when 0).
inline RoomData floorRoom(std::string_view objects, int targetColumn) {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r >= kRoomRows - 1 || c == 1 || c == kRoomColumns;
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    put(data, 1, 25, objects);
    if (targetColumn > 0) data.setGridChar(targetColumn, kRoomRows - 1, 'A');
    storeRoomCheck(data);
    return data;
}

// The rooms of tests/fixtures/rooms/NAME, read as the room tool reads a source.
inline std::vector<RoomSource> fixtureRooms(const std::string& name) {
    std::ifstream in(std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RoomSource> rooms;
    std::string message;
    EXPECT_TRUE(parseRoomSources(text.str(), name, rooms, message)) << message;
    return rooms;
}

}  // namespace zem::test
