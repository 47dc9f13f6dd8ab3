// The sunk-pot test: the row a pot rests on, from wall to wall.
#include "solver/lost_state.h"

#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

namespace {

// The border and every static cell: only a blast takes one away.
bool isGrid(const World& w, int column, int row) {
    if (column < 0 || column >= kFieldColumns || row < 0 || row >= kFieldRows) return true;
    const std::int32_t v = w.field.at(column, row);
    return v == kBorderCell || v > kStaticBase;
}

bool canBlowUp(const World& w) {
    auto explosive = [](const MovingObject& o) {
        return o.ruleClass == kClassBomb || o.ruleClass == kClassFuse || o.ruleClass == kClassExplosion;
    };
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        if (!w.objects[i].isRemoved() && explosive(w.objects[i])) return true;
    }
    for (int k = 0; k < w.game.carriedCount; ++k) {
        const int index = w.game.carried[static_cast<std::size_t>(k)];
        if (index >= 1 && index <= w.objects.objectCount && explosive(w.objects[index])) return true;
    }
    return false;
}

// Whether the pot rests on the grid on a walled stretch whose whole floor is
// grid: it can be pushed along the stretch but never off its row.
bool sunk(const World& w, const MovingObject& pot) {
    // Between cells or borrowing a push it may still be on its way (its speed
    // is its fall's, kept while it rests).
    if (pot.pushed != 0 || pot.subX != 0 || pot.subY != 0) return false;
    const int c = pot.column, r = pot.row;
    if (!isGrid(w, c, r + 2) || !isGrid(w, c + 1, r + 2)) return false;
    int first = c, last = c + 1;
    while (!isGrid(w, first - 1, r) && !isGrid(w, first - 1, r + 1)) {
        if (!isGrid(w, first - 1, r + 2)) return false;  // it could fall there
        --first;
    }
    while (!isGrid(w, last + 1, r) && !isGrid(w, last + 1, r + 1)) {
        if (!isGrid(w, last + 1, r + 2)) return false;
        ++last;
    }
    // Solved when its left edge and bottom are the target's left and top.
    const int targetColumn = w.rules.targetLeft / kCellSize + 1;
    const int targetRow = w.rules.targetTop / kCellSize + 1;
    return !(r + 2 == targetRow && first <= targetColumn && targetColumn + 1 <= last);
}

}  // namespace

bool provablyLost(const World& w) {
    if (canBlowUp(w)) return false;
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || o.ruleClass != kClassPot) continue;
        if (!sunk(w, o)) return false;
    }
    return true;  // every pot sunk, or none left
}

}  // namespace zem
