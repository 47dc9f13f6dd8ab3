// One step of the room being played, and the first drawing of a room. The
// window's room loop and the headless player both run rooms through these,
// so a replay behaves the same in both.
//
// A step runs, in this order:
//   1. stepObject for every object, table order (pots first, player last);
//   2. erase, 3. draw, 4. draw explosions (each from the last object to the
//      first), 5. flush (first to last): the pixels go through RoomHost,
//      the bookkeeping (dirtyBounds, drawnBounds, redraw flags) is done here;
//   6. endPush for every object, table order; then the sample the step's
//      sound requests settled on starts (RoomHost::startRequestedSounds),
//      and again after the input phase for a throw's;
//   7. StepInput::waitForStep (the window busy-waits; the headless player
//      advances its clock);
//   8. the input phase: StepInput::readInput (sets heldKey and previousKey,
//      may set stopRoom), then the command is chosen (held key, else the
//      mouse direction when steering by mouse), filtered by the solution
//      recorder at cell boundaries and carried out: moves and throws here,
//      "Q" and "p".."t" through StepInput::commandKey.
// Every phase reads objectCount afresh. The loop around it stops when
// game.solved, game.roomAborted or game.stopRoom is set.
#pragma once

#include <cstdint>

#include "world/step_input.h"

namespace zem {

struct World;
struct MovingObject;

// Runs one whole step. Returns the command carried out in its input phase
// (a game key, see StepInput::readInput), or 0 when none was.
std::int32_t runRoomStep(World& w, StepInput& input);

// The input phase alone, from after readInput on: returns the command carried out, or 0.
std::int32_t handleStepCommand(World& w, StepInput& input);

// Carries out one game key (move, throw; quit and speed through
// commandKey); false for any other value, which does nothing.
bool carryOutCommand(World& w, StepInput& input, std::int32_t command);

// Draws the room before its first step: status line, the whole composition,
// every object that is on the playfield, and the whole window.
void drawWholeRoom(World& w);

// The sheet row an object is drawn from: its picture row, or the dying row.
int sheetRowOf(const MovingObject& o);
// Whether the object's picture carries the stun stars at this moment.
bool showsStunStars(const MovingObject& o);

// The drawing passes of one object (phases 2 to 5).
void eraseObject(World& w, int index);
void drawObject(World& w, int index);
void drawExplosion(World& w, int index);
void flushObject(World& w, int index);

}  // namespace zem
