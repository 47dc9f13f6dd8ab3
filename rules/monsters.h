// Monsters: the walkers (slak, zwart, crusher), the alien that pushes rocks
// and balloons, and the spider that hunts the player.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// Rule of classes 10 and 12, and of a spider while it wanders.
void stepWalker(World& w, int index);

// Rule of class 11; its move and its push (true when blocked).
void stepAlien(World& w, int index);
bool moveAlien(World& w, int index, std::int32_t& blocker);
bool alienPush(World& w, int alien, std::int32_t blocker);

// Rule of class 13 while it hunts, and its two tries.
void stepSpiderHunt(World& w, int index);
void spiderHorizontalFirst(World& w, int index, std::int32_t dx, std::int32_t dy, std::int32_t& blocker);
void spiderVerticalFirst(World& w, int index, std::int32_t dx, std::int32_t dy, std::int32_t& blocker);

}  // namespace zem
