// One moving object of the room: position, motion, animation and the redraw
// flags that the rules set and the drawing passes clear.
#pragma once

#include <cstdint>

#include "playfield/geometry.h"

namespace zem {

// The fields keep their classic order. The record is not packed: nothing
// stores it in a file, and natural alignment keeps member references safe.
struct MovingObject {
    std::uint8_t direction = 0;       // 0 left, 1 right, 2 up, 3 down, 4 removed
    std::uint8_t savedDirection = 0;  // own direction while pushed; first picture row
    std::uint8_t pictureRow = 0;      // sheet row to draw next (0..3)
    std::uint8_t ruleClass = 0;
    std::uint8_t state = 0;           // 0 active, 1 stunned, 2 dying
    std::int32_t speed = 0;           // pixels per step; divides 12
    std::int32_t savedSpeed = 0;      // own speed while pushed
    std::int32_t frame = 1;           // 1..frameCount
    std::int32_t frameCount = 0;
    std::int32_t kind = 0;            // ObjectKind; bombs become fuses, fuses explosions
    std::int32_t timer = 0;
    std::int32_t wanderSteps = 0;     // spider only
    Rect bounds{};
    Rect drawnBounds{};
    Rect priorDrawnBounds{};
    Rect dirtyBounds{};
    std::int32_t column = 0;  // top-left cell
    std::int32_t row = 0;
    std::int32_t subX = 0;  // pixel progress 0..11 of a horizontal cell step
    std::int32_t subY = 0;
    std::uint8_t needsDraw = 0;
    std::uint8_t needsErase = 0;
    std::uint8_t pushed = 0;  // direction and speed are borrowed until the next cell boundary
    std::uint8_t memo = 0;    // player: last move blocked; spider: last hunting move vertical
    // The picture the window shows now: sheet row and frame of the last
    // flush, which endPush may have moved on since (a rewind redraws these).
    std::uint8_t drawnRow = 0;
    std::int32_t drawnFrame = 0;

    bool isRemoved() const { return direction == kRemoved; }
    bool atCellBoundary() const { return subX == 0 && subY == 0; }
    friend bool operator==(const MovingObject&, const MovingObject&) = default;
};

}  // namespace zem
