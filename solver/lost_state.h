// States the search may drop because the room can no longer be solved from
// them, proven from the rules: a pot can leave its row only by a push from
// below or a blast, and only a blast changes the grid. So where nothing can
// blow up, a pot resting on the grid, walled in on a stretch of floor that
// does not hold the target, stays there for good; and an iron block so
// walled in that covers part of the target's place wherever it is pushed
// keeps every pot off the target.
#pragma once

namespace zem {

struct World;

// True only when no pot can ever rest on the target again.
bool provablyLost(const World& w);

}  // namespace zem
