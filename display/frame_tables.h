// Where each sprite frame and wall tile lies on its sheet: the image
// rectangle and, beside it, its mask. Frames are drawn through the mask
// (NOT-OR) and then the image (AND) onto the same destination rectangle.
#pragma once

#include <array>

#include "display/surface.h"
#include "base/geometry.h"
#include "playfield/kinds.h"

namespace zem {

struct FrameRects {
    Rect image;
    Rect mask;
};

inline constexpr int kSheetRows = 5;
inline constexpr int kMaxFrames = 8;
inline constexpr int kWallTileCount = 47;

// Indexed [kind 1..16][sheet row 1..5][frame 1..8]; index 0 and frames past a
// kind's frameCount stay empty.
struct SpriteFrameTable {
    std::array<std::array<std::array<FrameRects, kMaxFrames + 1>, kSheetRows + 1>, kKindCount + 1> frames{};

    // Empty rectangles for anything outside the table.
    const FrameRects& at(int kind, int sheetRow, int frame) const;
};

// Entry c (1..47) is wall tile code c; entry 0 stays empty.
struct WallTileTable {
    std::array<FrameRects, kWallTileCount + 1> tiles{};
};

// The rectangles of one frame by the sheet layout rules: a pitch of 48 for
// 36-pixel kinds and 32 otherwise, rows 36 or 24 apart, row 5 at full height
// for rocks, balloons and spades and half height for the rest.
FrameRects spriteFrameRects(const KindInfo& kind, int sheetRow, int frame);
SpriteFrameTable buildSpriteFrameTable(const KindTable& kinds);
WallTileTable buildWallTileTable();

// The two-copy masked drawing of one frame or tile at a destination
// rectangle, stretched when the sizes differ.
void drawMasked(const Surface& sheet, const FrameRects& rects, Surface& destination, const Rect& at);

}  // namespace zem
