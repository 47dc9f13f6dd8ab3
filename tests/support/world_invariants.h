// What must hold of a world after every step, whatever the room and the
// commands: the grid and the object table agree (every object on the
// playfield holds the cells it stands in or is moving into, and no cell holds
// an object that is not there), no object stands outside the room, and every
// count stays within its bounds. Shared by the invariant test over the shipped
// rooms and the fuzzer that builds rooms of its own.
#pragma once

#include <string>

#include "playfield/kinds.h"
#include "world/solution_recorder.h"
#include "world/world.h"

namespace zem::testing {

// Top-left cell and size of the cells an object holds now.
struct HeldCells {
    int column, row, size;
};

inline HeldCells heldCells(const MovingObject& o) {
    HeldCells h{o.column, o.row, footprintSize(o.ruleClass)};
    if (o.direction == kRight && o.subX > 0) h.column += 1;
    if (o.direction == kDown && o.subY > 0) h.row += 1;
    return h;
}

inline bool heldInside(const HeldCells& h, int c, int r) {
    return c >= h.column && c < h.column + h.size && r >= h.row && r < h.row + h.size;
}

// Empty when the grid and the table agree.
inline std::string gridTableDisagreement(const World& w) {
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            const std::int32_t v = w.field.at(c, r);
            if (v < 1 || v > kMaxObjects) continue;
            if (v > w.objects.objectCount) return "cell holds a missing object";
            const MovingObject& o = w.objects[v];
            if (o.isRemoved()) return "cell (" + std::to_string(c) + "," + std::to_string(r) + ") holds removed object " + std::to_string(v);
            if (!heldInside(heldCells(o), c, r)) return "cell (" + std::to_string(c) + "," + std::to_string(r) + ") holds object " + std::to_string(v) + " elsewhere";
        }
    }
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        const HeldCells h = heldCells(o);
        // A killed monster or player gives one row free at once.
        const bool halfFree = o.state == 2 && o.ruleClass != kClassRock && o.ruleClass != kClassBigRock &&
                              o.ruleClass != kClassBalloon && o.ruleClass != kClassSpade;
        int held = 0;
        for (int dc = 0; dc < h.size; ++dc)
            for (int dr = 0; dr < h.size; ++dr) held += w.field.at(h.column + dc, h.row + dr) == i ? 1 : 0;
        const int expected = halfFree ? h.size * h.size / 2 : h.size * h.size;
        if (held != expected) {
            return "object " + std::to_string(i) + " (class " + std::to_string(o.ruleClass) + ", state " +
                   std::to_string(o.state) + ") holds " + std::to_string(held) + " of its cells";
        }
    }
    return {};
}

// Empty when every object is inside the room and every count in bounds.
inline std::string boundsBroken(const World& w) {
    const int count = w.objects.objectCount;
    if (count < 0 || count > kMaxObjects) return "object count " + std::to_string(count);
    for (int i = 1; i <= count; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        const HeldCells h = heldCells(o);
        if (h.column < 1 || h.row < 1 || h.column + h.size - 1 > kRoomColumns || h.row + h.size - 1 > kRoomRows) {
            return "object " + std::to_string(i) + " at (" + std::to_string(o.column) + "," + std::to_string(o.row) +
                   ") reaches outside the room";
        }
        if (o.subX < 0 || o.subX >= kCellSize || o.subY < 0 || o.subY >= kCellSize) {
            return "object " + std::to_string(i) + " has sub-cell offsets " + std::to_string(o.subX) + "," +
                   std::to_string(o.subY);
        }
        if (o.direction > kRemoved || o.state > 2) return "object " + std::to_string(i) + " has a bad direction or state";
    }
    if (w.game.carriedCount < 0 || w.game.carriedCount > kMaxCarried) {
        return "carried count " + std::to_string(w.game.carriedCount);
    }
    const SolutionRecorder& rec = w.recorder;
    if (rec.stepCount < 0 || rec.stepCount > kSolutionSteps || rec.stepPosition < 1 ||
        (rec.replaying && rec.stepPosition > rec.stepCount + 1)) {
        return "recorder at " + std::to_string(rec.stepPosition) + " of " + std::to_string(rec.stepCount);
    }
    return {};
}

inline std::string worldInvariantBroken(const World& w) {
    std::string why = boundsBroken(w);
    return why.empty() ? gridTableDisagreement(w) : why;
}

}  // namespace zem::testing
