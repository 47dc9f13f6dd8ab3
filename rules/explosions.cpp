// A fuse burns its countdown while it flies and falls; at 0 its record turns
// into an explosion in place, which strikes its neighbours once and then
// shows four phases of animation.
#include "rules/explosions.h"

#include "playfield/kinds.h"
#include "rules/movement.h"
#include "rules/object_states.h"
#include "playfield/sound_numbers.h"
#include "world/world.h"

namespace zem {

namespace {

struct Neighbour {
    int dc;
    int dr;
    std::uint8_t blast;
};

// The order decides which cell of a large object strikes it first.
constexpr Neighbour kNeighbours[8] = {
    {-1, -1, kBlastNone}, {0, -1, kUp},        {1, -1, kBlastNone}, {-1, 0, kLeft},
    {1, 0, kRight},       {-1, 1, kBlastNone}, {0, 1, kBlastNone},  {1, 1, kBlastNone},
};

bool isObjectValue(std::int32_t v) { return v >= 1 && v <= kMaxObjects; }

}  // namespace

void lightFuse(MovingObject& bomb, std::int32_t steps) {
    bomb.ruleClass = kClassFuse;
    bomb.kind = kLont;
    bomb.timer = steps;
}

void stepFuse(World& w, int index) {
    MovingObject& o = w.objects[index];
    o.timer -= 1;
    if (o.timer == 0) {
        o.ruleClass = kClassExplosion;
        o.kind = kExplosie;
        o.frame = 1;
        o.direction = 0;  // phase 0
        const std::int32_t left = kCellSize * o.column - 24;
        const std::int32_t top = kCellSize * o.row - 24;
        o.bounds = Rect{left, top, left + 36, top + 36};
        blastNeighbours(w, o.column, o.row);
        w.host->playSound(kSoundKaboem);
        markForRedraw(w.objects, index);
        return;
    }
    std::int32_t blocker = 0;
    if (moveFuseStep(w, index, blocker)) o.direction = kDown;
}

void stepExplosion(World& w, int index) {
    MovingObject& o = w.objects[index];
    o.frame += 1;
    redrawNeighbours(w, o.column, o.row);  // the explosion's picture covers them
    if (o.frame > o.frameCount) {
        if (o.direction >= 3) {
            removeObject(w.objects, w.field, index);
            return;
        }
        o.frame = 1;
        o.direction += 1;
    }
    markForRedraw(w.objects, index);
}

void blastNeighbours(World& w, int column, int row) {
    for (const Neighbour& n : kNeighbours) blastCell(w, column + n.dc, row + n.dr, n.blast);
}

void blastCell(World& w, int column, int row, std::uint8_t blastDirection) {
    const std::int32_t v = w.field.at(column, row);
    if (isObjectValue(v)) {
        MovingObject& b = w.objects[v];
        switch (classInfo(b.ruleClass).blast) {
            case BlastEffect::Kill: killObject(w, v); break;
            case BlastEffect::Push:
                if (blastDirection != kBlastNone) blastPush(w, v, blastDirection);
                break;
            case BlastEffect::Light: lightFuse(b, 10); break;  // silently, with a short fuse
            case BlastEffect::None: break;
        }
        return;
    }
    if (isDestructibleWall(v)) {
        w.field.at(column, row) = kFreeCell;
        w.host->restoreBackground(cellRect(column, row));
    }
}

void blastPush(World& w, int index, std::uint8_t direction) {
    MovingObject& o = w.objects[index];
    if (o.state != 0 || o.pushed == 1) return;
    lendMove(w, index, direction, o.speed);  // pushed with its own speed
    std::int32_t unused = 0;  // a blocked object simply stays
    movePushed(w, index, unused);
}

void redrawNeighbours(World& w, int column, int row) {
    for (const Neighbour& n : kNeighbours) {
        const std::int32_t v = w.field.at(column + n.dc, row + n.dr);
        if (isObjectValue(v)) markForRedraw(w.objects, v);
    }
}

}  // namespace zem
