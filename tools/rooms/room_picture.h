// The window's picture of a room as zembrilote-rooms render draws it: the
// room at its start, or after step K of its stored solution played as Show
// Solution plays it, by the game's own display code; then the whole-number
// zoom. The tool and its test share it.
#pragma once

#include "display/display.h"
#include "display/surface.h"
#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"

namespace zem::rooms {

// Draws the room into display's window at the display's scale; returns the
// outcome of the play (steps 0 and result unsolved when step is 0).
HeadlessOutcome drawRoomPicture(Display& display, const RoomRecord& record, int step);

// The window's picture with every pixel a zoom x zoom block (zoom 1: as it is).
Surface zoomedPicture(const Surface& window, int zoom);

}  // namespace zem::rooms
