// Taking, restoring and dropping the restart point.
#include "world/restart_point.h"

#include "world/world.h"

namespace zem {

void takeRestartPoint(World& w) {
    RestartPoint& rp = w.restartPoint;
    rp.objects = w.objects;
    rp.room = w.game.roomPlay();
    rp.field = w.field;
    rp.stepPosition = w.recorder.stepPosition;
    rp.randomSeed = w.rules.randomSeed;
    rp.valid = true;
}

bool restoreRestartPoint(World& w) {
    RestartPoint& rp = w.restartPoint;
    if (!rp.valid) {
        if (w.recorder.recording) {
            w.recorder.stepPosition = 1;
            w.rules.randomSeed = 1;
        }
        return false;
    }
    // Walls destroyed since were painted over; draw them again. Those still
    // standing are left alone: drawn again, their shadows would fall on the
    // neighbours drawn after them, and the room would look different.
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const std::int32_t v = rp.field.at(c, r);
            if (isDestructibleWall(v) && w.field.at(c, r) != v) w.host->drawStone(v - kStaticBase, c, r);
        }
    }
    w.objects = rp.objects;
    w.game.roomPlay() = rp.room;
    w.field = rp.field;
    w.recorder.stepPosition = rp.stepPosition;
    w.rules.randomSeed = rp.randomSeed;
    rp.valid = false;
    return true;
}

void dropRestartPoint(World& w) { w.restartPoint.valid = false; }

}  // namespace zem
