// Redraw requests and removal of objects from the playfield.
#include "playfield/object_table.h"

#include "playfield/kinds.h"

namespace zem {

void markForRedrawAs(ObjectTable& table, int index, std::uint8_t row) {
    MovingObject& o = table[index];
    o.needsDraw = 1;
    o.needsErase = 0;
    o.pictureRow = row;
}

void markForRedraw(ObjectTable& table, int index) { markForRedrawAs(table, index, table[index].direction); }

void removeObject(ObjectTable& table, Playfield& field, int index) {
    MovingObject& o = table[index];
    o.direction = kRemoved;
    o.needsErase = 1;
    o.needsDraw = 0;
    const int c = o.column;
    const int r0 = o.row;
    if (o.ruleClass == kClassSpade || o.ruleClass == kClassBomb || o.ruleClass == kClassExplosion) {
        field.at(c, r0) = kFreeCell;
        return;
    }
    // Only the first cell of each row is tested; the third column is cleared
    // only when the third row's first cell holds the index.
    for (int r = r0; r <= r0 + 2; ++r) {
        if (r >= kFieldRows || field.at(c, r) != index) continue;
        field.at(c, r) = kFreeCell;
        if (c + 1 < kFieldColumns) field.at(c + 1, r) = kFreeCell;
        if (r == r0 + 2 && c + 2 < kFieldColumns) {
            field.at(c + 2, r0) = kFreeCell;
            field.at(c + 2, r0 + 1) = kFreeCell;
            field.at(c + 2, r0 + 2) = kFreeCell;
        }
    }
}

}  // namespace zem
