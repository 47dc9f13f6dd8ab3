// Whether the rooms of an open room file can be set up: a room whose check
// value does not match, or with more objects than the table holds, stops the
// game when it is reached, so a file is better refused before play.
#pragma once

#include "playfield/room_file.h"

namespace zem {

struct BrokenRoom {
    enum class Why { none, checkValue, tooManyObjects };
    int room = 0;  // counted from 1; 0 when every room sets up
    Why why = Why::none;
};

// The first of the file's first `rooms` rooms that would stop the game at
// its set-up.
BrokenRoom firstBrokenRoom(const RoomFile& file, int rooms);

}  // namespace zem
