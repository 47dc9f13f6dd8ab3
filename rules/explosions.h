// Lit fuses, explosions and what a blast does to the eight cells around it.
#pragma once

#include <cstdint>

#include "playfield/playfield.h"  // isDestructibleWall

namespace zem {

struct World;
struct MovingObject;

// Blast directions; kBlastNone strikes without pushing.
inline constexpr std::uint8_t kBlastNone = 3;

// Turns a bomb into a lit fuse that explodes after the given steps.
void lightFuse(MovingObject& bomb, std::int32_t steps);

void stepFuse(World& w, int index);
void stepExplosion(World& w, int index);

// Strikes the eight cells around (column, row), in a fixed order.
void blastNeighbours(World& w, int column, int row);
void blastCell(World& w, int column, int row, std::uint8_t blastDirection);

// Pushes an object one cell away from a blast (it keeps its own speed).
void blastPush(World& w, int index, std::uint8_t direction);

// Redraws every object in the eight cells around (column, row).
void redrawNeighbours(World& w, int column, int row);

}  // namespace zem
