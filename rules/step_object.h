// The two rule passes of a room step: stepObject runs each object's rule by
// its class; endPush gives back borrowed direction and speed at a boundary.
#pragma once

namespace zem {

struct World;

void stepObject(World& w, int index);
void endPush(World& w, int index);

}  // namespace zem
