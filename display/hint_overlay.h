// The hint's marks drawn straight into the window picture, over whatever the
// room's own drawing put there: arrows on the cells to walk, a ring where to
// throw, a dot where to wait. Opaque pixels only, so drawing a mark again
// over itself changes nothing, and each copy into the window may simply
// draw the marks it covered once more.
#pragma once

#include "display/surface.h"
#include "world/hint_trail.h"

namespace zem {

// The surface rectangle a mark covers: a throw's cell; for the others one
// cell's size, centred on the two by two cells (the Zembrilote's size)
// whose top-left cell the mark names.
Rect hintMarkRect(const HintMark& mark);

// Draws the marks of trail that meet surfaceRect (room surface pixels), each
// only inside that rectangle's place in the window (widened to 4 pixels as
// every window copy is), enlarged by scaleShift.
void drawHintMarks(Surface& window, const HintTrail& trail, const Rect& surfaceRect, int scaleShift);

}  // namespace zem
