// The whole room drawn again after a rewind, from the state put back.
#pragma once

namespace zem {

struct World;
struct Playfield;
struct RoomData;

// When a wall came back or went, the background is drawn again: as the
// room was set up (shadows and all), less the walls gone by now; without the
// room's data, only the cells that changed. Then the room is composed again
// and every object drawn where the state says its picture is. Nothing in
// the state changes, so play goes on from it exactly.
void redrawAfterRewind(World& w, const Playfield& before, const RoomData* room);

}  // namespace zem
