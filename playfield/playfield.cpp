// Resetting the grid to an empty room with its border ring.
#include "playfield/playfield.h"

namespace zem {

void Playfield::reset() {
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            const bool border = c == 0 || r == 0 || c == kFieldColumns - 1 || r == kFieldRows - 1;
            at(c, r) = border ? kBorderCell : kFreeCell;
        }
    }
}

}  // namespace zem
