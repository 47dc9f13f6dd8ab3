// Building the room as played (Playfield, ObjectTable, bonus, target) from
// the room as stored (RoomData).
#pragma once

#include <cstdint>

#include "playfield/moving_object.h"
#include "playfield/object_table.h"
#include "playfield/room_record.h"
#include "world/world.h"

namespace zem {

// Where the target stands before any target cell was laid out: no pot's
// bounds can match it, so a room without a target cannot be solved.
inline constexpr std::int32_t kNoTarget = -1000;

// Sets up the room from its data: background, check value (a mismatch ends
// the program with "the file rooms.sav is corrupt"), bonus, static cells and
// objects. Objects whose footprint would leave the 42 x 28 room are skipped.
// A room without a hopman ends the program with "There should be one
// Zembrilote in a room": the loops always read the player at objectCount.
void setUpRoom(World& world, const RoomData& data);

// The background as setUpRoom draws it, alone: the pattern and every static
// cell in the same order, so shadows fall the same way. What the grid would
// hold there for a static cell: kStaticBase + code, or 0 for none (and for
// the decorations, which are drawn but never entered).
void drawSetUpBackground(RoomHost& host, const RoomData& data);
std::int32_t setUpStaticValue(const RoomData& data, int column, int row);

// The grid part of laying a static cell (1..47) and its drawing through the
// host: codes below 44 become solid (100 + code), code 10 is the target.
void mkStone(World& world, int code, int column, int row);

// A new object of a kind at a cell, filled from the kinds table and inserted.
void createObject(World& world, int kind, int column, int row);

// Inserts after every object of the same or a lower rule class; a 101st
// object ends the program with "Too many moving objects".
void insertObject(ObjectTable& table, const MovingObject& object);

}  // namespace zem
