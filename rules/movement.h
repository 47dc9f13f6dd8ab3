// The machinery every mover shares: the pixel advance inside a cell step,
// claiming the cells in front, the five move operations, snapToCell and
// the lent move of a push.
// A reported blocker is an object index 1..100, or 0 / -1 for none.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// Moves the object speed pixels in its direction within the current cell step.
void advanceSubStep(World& w, int index);

// Of two front-cell values, the one the mover has to deal with.
std::int32_t pickBlocker(const World& w, int mover, std::int32_t first, std::int32_t second);

// Tries to take the cells in front of the object (by size and direction);
// true when it took them. blocker is the result, walls reported as 0.
bool claimFront(World& w, int index, std::int32_t& blocker);

// One step in the object's direction; true when blocked. The 2-cell and
// 3-cell moves (and the idle move) also run the landing test (justLanded).
bool moveStep2x2(World& w, int index, std::int32_t& blocker);
bool moveStep3x3(World& w, int index, std::int32_t& blocker);
bool moveStepIdle(World& w, int index, std::int32_t& blocker);
bool moveStep1x1(World& w, int index, std::int32_t& blocker);
bool moveFuseStep(World& w, int index, std::int32_t& blocker);

// The move of a pushed object by its footprint: moveStep1x1, 2x2 or 3x3.
bool movePushed(World& w, int index, std::int32_t& blocker);

// Step 2 of moveStep2x2 alone: go on with a running cell step, or claim and
// advance; true when the claim failed. The player and the alien build their
// own moves from it.
bool advanceOrClaim(World& w, int index, std::int32_t& blocker);

// Finishes a running cell step at once.
void snapToCell(World& w, int index);

// The start of a push: snaps the object to its cell and lends it a direction
// and speed; endPush gives its own back at the next cell boundary.
void lendMove(World& w, int index, std::uint8_t direction, std::int32_t speed);

// frame + 1, back to 1 after frameCount.
void nextFrame(World& w, int index);

}  // namespace zem
