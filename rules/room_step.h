// One step of the room being played, and the first drawing of a room. The
// window's room loop and the headless player both run rooms through these,
// so a replay behaves the same in both.
//
// A step runs, in this order:
//   1. stepObject for every object, table order (pots first, player last);
//   2. erase, 3. draw, 4. draw explosions (each from the last object to the
//      first), 5. flush (first to last): the pixels go through RoomHost,
//      the bookkeeping (dirtyBounds, drawnBounds, redraw flags) is done here;
//   6. endPush for every object, table order;
//   7. StepInput::waitForStep (the window busy-waits; the headless player
//      advances its clock);
//   8. the input phase: StepInput::readInput, then the command is chosen,
//      filtered by the solution recorder at cell boundaries and carried out.
// Every phase reads objectCount afresh. The loop around it stops when
// game.solved, game.roomAborted or game.stopRoom is set.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// Where the input phase gets its time and keys from.
class StepInput {
public:
    virtual ~StepInput() = default;

    // The millisecond clock.
    virtual std::int64_t nowMs() = 0;

    // Waits out the rest of the step time.
    virtual void waitForStep(World& w) = 0;

    // Takes one window message and samples the keys: sets game.previousKey
    // to the old game.heldKey and game.heldKey to the game key held now
    // ('H','J','K','L',' ','Q','p'..'t', or 0). May set game.stopRoom (a
    // command, or input during a demo or replay), and may pause; after a
    // pause the room loop takes a new restart point.
    virtual void readInput(World& w) = 0;

    // With mouse steering on and no key held: the game key toward the mouse
    // cursor, or 0. Sets heldKey/previousKey like readInput.
    virtual std::int32_t mouseDirection(World& /*w*/) { return 0; }

    // F1..F5 chose a speed (item 1..5 of the Speed menu); stepDelay is set already.
    virtual void speedChosen(int /*item*/) {}
};

// Runs one whole step. Returns the command carried out in its input phase
// (a game key, see StepInput::readInput), or 0 when none was.
std::int32_t runRoomStep(World& w, StepInput& input);

// The input phase alone, from after readInput on: returns the command carried out, or 0.
std::int32_t handleStepCommand(World& w, StepInput& input);

// Carries out one game key for the player (move, throw, quit, speed);
// false for any other value, which does nothing.
bool carryOutCommand(World& w, StepInput& input, std::int32_t command);

// Draws the room before its first step: status line, the whole composition,
// every object that is on the playfield, and the whole window.
void drawWholeRoom(World& w);

// The drawing passes of one object (phases 2 to 5).
void eraseObject(World& w, int index);
void drawObject(World& w, int index);
void drawExplosion(World& w, int index);
void flushObject(World& w, int index);

}  // namespace zem
