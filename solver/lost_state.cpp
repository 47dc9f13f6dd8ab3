// The sunk-pot and held-target tests: the row a block rests on, from wall to wall.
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

// The stretch of row that an object footprint cells square, resting on the
// grid, can be pushed along: walled at both ends, floored with grid all the
// way, so that it never leaves its row. False when it may still fall or be
// on its way.
bool walledStretch(const World& w, const MovingObject& o, int footprint, int& first, int& last) {
    // Between cells or borrowing a push it may still be on its way (its speed
    // is its fall's, kept while it rests).
    if (o.pushed != 0 || o.subX != 0 || o.subY != 0) return false;
    const int c = o.column, r = o.row, floor = r + footprint;
    auto open = [&](int column) {
        for (int k = 0; k < footprint; ++k) {
            if (isGrid(w, column, r + k)) return false;
        }
        return true;
    };
    for (int k = 0; k < footprint; ++k) {
        if (!isGrid(w, c + k, floor)) return false;
    }
    first = c;
    last = c + footprint - 1;
    while (open(first - 1)) {
        if (!isGrid(w, first - 1, floor)) return false;  // it could fall there
        --first;
    }
    while (open(last + 1)) {
        if (!isGrid(w, last + 1, floor)) return false;
        ++last;
    }
    return true;
}

// The cells a pot fills when it rests on the target: its left edge and bottom
// on the target's left and top.
struct Place {
    int column, row;  // top-left
};
Place targetPlace(const World& w) {
    return {w.rules.targetLeft / kCellSize + 1, w.rules.targetTop / kCellSize + 1 - 2};
}

// Whether the pot can never leave a stretch that does not hold the target.
bool sunk(const World& w, const MovingObject& pot) {
    int first = 0, last = 0;
    if (!walledStretch(w, pot, 2, first, last)) return false;
    const Place t = targetPlace(w);
    return !(pot.row == t.row && first <= t.column && t.column + 1 <= last);
}

// Whether an iron block fills part of the target's place for good: pots
// push it, nothing lifts it off a grid floor, and wherever along its
// stretch it is pushed it still covers a cell a pot would have to fill.
bool holdsTheTarget(const World& w, const MovingObject& iron) {
    const int footprint = iron.ruleClass == kClassBigIron ? 3 : 2;
    int first = 0, last = 0;
    if (!walledStretch(w, iron, footprint, first, last)) return false;
    const Place t = targetPlace(w);
    if (iron.row > t.row + 1 || iron.row + footprint - 1 < t.row) return false;  // above or below the place
    for (int left = first; left + footprint - 1 <= last; ++left) {
        if (left > t.column + 1 || left + footprint - 1 < t.column) return false;  // clear of it there
    }
    return true;
}

}  // namespace

bool provablyLost(const World& w) {
    if (canBlowUp(w)) return false;
    bool everyPotSunk = true;
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        if ((o.ruleClass == kClassIron || o.ruleClass == kClassBigIron) && holdsTheTarget(w, o)) return true;
        if (o.ruleClass == kClassPot && everyPotSunk && !sunk(w, o)) everyPotSunk = false;
    }
    return everyPotSunk;  // every pot sunk, or none left
}

}  // namespace zem
