// Falling and pushed objects: pots, iron blocks, rocks, balloons, spades and
// bombs. The block rules return true when blocked.
#pragma once

namespace zem {

struct World;

bool stepPot(World& w, int index);
bool stepIron(World& w, int index);
bool stepBigIron(World& w, int index);
bool stepRock(World& w, int index);
bool stepBigRock(World& w, int index);
bool stepBalloon(World& w, int index);
void stepSpade(World& w, int index);
void stepBomb(World& w, int index);

// The block rule of classes 0..5 (pot .. balloon) by the object's class.
bool stepBlockOfClass(World& w, int index);

}  // namespace zem
