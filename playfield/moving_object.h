// One moving object of the room, in two parts by owner: what the rules read
// and write (position, motion, animation, and the redraw flags and drawn
// rectangles the rules set and compare), which the restart point, the rewind
// and the solver carry whole; and the picture the window shows now, which
// only the drawing keeps.
#pragma once

#include <array>
#include <cstdint>

#include "base/geometry.h"

namespace zem {

// The rules' part. Laid out with no implicit padding, so the solver can keep
// it as words; nothing stores it in a file.
struct ObjectRules {
    std::int32_t speed = 0;       // pixels per step; divides 12
    std::int32_t savedSpeed = 0;  // own speed while pushed
    std::int32_t frame = 1;       // 1..frameCount
    std::int32_t frameCount = 0;
    std::int32_t kind = 0;        // ObjectKind; bombs become fuses, fuses explosions
    std::int32_t timer = 0;
    std::int32_t wanderSteps = 0;  // spider only
    Rect bounds{};
    Rect drawnBounds{};       // written by the drawing; the landing test compares it
    Rect priorDrawnBounds{};
    Rect dirtyBounds{};
    std::int32_t column = 0;  // top-left cell
    std::int32_t row = 0;
    std::int32_t subX = 0;  // pixel progress 0..11 of a horizontal cell step
    std::int32_t subY = 0;
    std::uint8_t direction = 0;       // 0 left, 1 right, 2 up, 3 down, 4 removed
    std::uint8_t savedDirection = 0;  // own direction while pushed; first picture row
    std::uint8_t pictureRow = 0;      // sheet row to draw next (0..3)
    std::uint8_t ruleClass = 0;
    std::uint8_t state = 0;  // 0 active, 1 stunned, 2 dying
    std::uint8_t needsDraw = 0;
    std::uint8_t needsErase = 0;
    std::uint8_t pushed = 0;  // direction and speed are borrowed until the next cell boundary
    std::uint8_t memo = 0;    // player: last move blocked; spider: last hunting move vertical
    std::array<std::uint8_t, 3> unused{};
    friend bool operator==(const ObjectRules&, const ObjectRules&) = default;
};
static_assert(sizeof(ObjectRules) == 120, "ObjectRules has no implicit padding");

// The picture the window shows now: sheet row and frame of the last flush,
// which endPush may have moved on since (a rewind redraws these).
struct ObjectPicture {
    std::int32_t drawnFrame = 0;
    std::uint8_t drawnRow = 0;
    std::array<std::uint8_t, 3> unused{};
    friend bool operator==(const ObjectPicture&, const ObjectPicture&) = default;
};
static_assert(sizeof(ObjectPicture) == 8, "ObjectPicture has no implicit padding");

struct MovingObject : ObjectRules, ObjectPicture {
    bool isRemoved() const { return direction == kRemoved; }
    bool atCellBoundary() const { return subX == 0 && subY == 0; }
    ObjectRules& rulesPart() { return *this; }
    const ObjectRules& rulesPart() const { return *this; }
    ObjectPicture& picturePart() { return *this; }
    const ObjectPicture& picturePart() const { return *this; }
    friend bool operator==(const MovingObject&, const MovingObject&) = default;
};

}  // namespace zem
