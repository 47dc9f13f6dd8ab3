// Object states (active, stunned, dying), kills with their sounds and
// points, and the status-line request the rules make.
#pragma once

#include <cstdint>

#include "playfield/kinds.h"

namespace zem {

struct World;

// Starts the object's death: 40 dying steps; monsters and the player give
// their upper row free at once.
void killObject(World& w, int index);

// The balloon's kill: presses a monster upwards, giving its lower row free.
void squashUp(World& w, int index);

// Stuns an active monster for 200 steps.
void stunObject(World& w, int index);

// Runs instead of the class rule while the object is stunned or dying.
void tickState(World& w, int index);

void addRoomPoints(World& w, std::int32_t n);

// Asks the status line to show score + roomScore and the carried items.
void updateStatusLine(World& w);

}  // namespace zem
