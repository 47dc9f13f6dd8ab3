// Falling and pushed objects: pots, iron blocks, rocks, balloons, spades and
// bombs. The block rules return true when blocked.
#pragma once

namespace zem {

struct World;

void stepSpade(World& w, int index);
void stepBomb(World& w, int index);

// The block rule of an object whose class is a block (isBlock), as its class
// row says: the first move, a victim in front killed, and the retry into
// the freed row. True when blocked; true at once for any other class.
bool stepBlockOfClass(World& w, int index);

}  // namespace zem
