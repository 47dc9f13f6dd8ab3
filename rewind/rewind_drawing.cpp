// Drawing the room after a rewind; see rewind_drawing.h.
#include "rewind/rewind_drawing.h"

#include "base/geometry.h"
#include "playfield/playfield.h"
#include "world/room_setup.h"
#include "rules/object_states.h"
#include "rules/room_step.h"
#include "world/world.h"

namespace zem {

namespace {

// Each object as the window shows it at this moment: the picture and the
// rectangle of the last flush (a block that endPush moved on, or turned to
// another frame, is drawn anew only in the next step), as the step's own
// drawing passes would leave it.
void drawObjectsOfClass(World& w, bool explosions) {
    for (int i = w.objects.objectCount; i >= 1; --i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || (o.ruleClass == kClassExplosion) != explosions) continue;
        w.host->drawFrame(o.kind, o.drawnRow, o.drawnFrame, o.drawnBounds);
        if (showsStunStars(o)) w.host->drawStunned(o.drawnBounds, o.timer);
    }
}

}  // namespace

void redrawAfterRewind(World& w, const Playfield& before, const RoomData* room) {
    bool wallsChanged = false;
    for (int r = 1; r <= kRoomRows && !wallsChanged; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const std::int32_t was = before.at(c, r);
            const std::int32_t now = w.field.at(c, r);
            if (was != now && (isDestructibleWall(was) || isDestructibleWall(now))) wallsChanged = true;
        }
    }
    if (wallsChanged && room != nullptr) {
        // A blast repaints the pattern over the one cell it clears, so the
        // background at any moment is the set-up one with those cells repainted.
        drawSetUpBackground(*w.host, *room);
        for (int r = 1; r <= kRoomRows; ++r) {
            for (int c = 1; c <= kRoomColumns; ++c) {
                const std::int32_t v = setUpStaticValue(*room, c, r);
                if (isDestructibleWall(v) && w.field.at(c, r) != v) w.host->restoreBackground(cellRect(c, r));
            }
        }
    } else if (wallsChanged) {
        // As the restore from the restart point does: only cells that
        // changed, so standing walls keep the shadows they were drawn with.
        for (int r = 1; r <= kRoomRows; ++r) {
            for (int c = 1; c <= kRoomColumns; ++c) {
                const std::int32_t was = before.at(c, r);
                const std::int32_t now = w.field.at(c, r);
                if (was == now) continue;
                if (isDestructibleWall(was)) w.host->restoreBackground(cellRect(c, r));
                if (isDestructibleWall(now)) w.host->drawStone(now - kStaticBase, c, r);
            }
        }
    }
    updateStatusLine(w);
    w.host->composeAll();
    drawObjectsOfClass(w, false);
    drawObjectsOfClass(w, true);
    w.host->presentAll();
}

}  // namespace zem
