// Sheet layout of sprite frames and wall tiles.
#include "display/frame_tables.h"

namespace zem {

// Computes where frames and tiles lie on their picture sheets, and draws one through its mask. The
// two build functions fill whole tables in advance, at() looks a frame up with its indices
// checked, and drawMasked() takes the resulting rectangle pair.
const FrameRects& SpriteFrameTable::at(int kind, int sheetRow, int frame) const {
    // Static, so that the reference returned for a bad index stays valid after the call.
    static const FrameRects none{};
    if (kind < 1 || kind > kKindCount || sheetRow < 1 || sheetRow > kSheetRows || frame < 1 || frame > kMaxFrames)
        return none;
    return frames[static_cast<std::size_t>(kind)][static_cast<std::size_t>(sheetRow)][static_cast<std::size_t>(frame)];
}

// Image and mask alternate along a row, so one frame takes two pitches. For a 36-pixel-wide kind,
// row 3, frame 2 has its image at left 96, top 72 and its mask at left 144.
FrameRects spriteFrameRects(const KindInfo& kind, int sheetRow, int frame) {
    const bool big = kind.width == 36;
    const int pitch = big ? 48 : 32;
    const int rowHeight = big ? 36 : 24;
    const int top = rowHeight * (sheetRow - 1);
    int height = kind.height;
    if (sheetRow == 5) {
        const bool fullHeight = wholeWhenDying(kind.ruleClass);
        // Only the height shrinks; the top stays on the row grid.
        if (!fullHeight) height /= 2;
    }
    const int left = 2 * pitch * (frame - 1);
    FrameRects r;
    r.image = Rect{left, top, left + kind.width, top + height};
    r.mask = r.image;
    r.mask.offset(pitch, 0);
    return r;
}

SpriteFrameTable buildSpriteFrameTable(const KindTable& kinds) {
    SpriteFrameTable table;
    for (int k = 1; k <= kKindCount; ++k) {
        const KindInfo& info = kinds[static_cast<std::size_t>(k)];
        // The cap keeps f inside the array when a kind lists more than kMaxFrames frames.
        const int frames = std::min(info.frameCount, kMaxFrames);
        for (int row = 1; row <= kSheetRows; ++row) {
            for (int f = 1; f <= frames; ++f) {
                table.frames[static_cast<std::size_t>(k)][static_cast<std::size_t>(row)][static_cast<std::size_t>(f)] =
                    spriteFrameRects(info, row, f);
            }
        }
    }
    return table;
}

WallTileTable buildWallTileTable() {
    WallTileTable table;
    for (int c = 1; c <= kWallTileCount; ++c) {
        // Tile 47 starts at 24 * 46 = 1104. The step must hold two kCellSize widths, image then
        // mask.
        const int left = 24 * (c - 1);
        FrameRects& r = table.tiles[static_cast<std::size_t>(c)];
        r.image = Rect{left, 0, left + kCellSize, kCellSize};
        r.mask = Rect{left + kCellSize, 0, left + 2 * kCellSize, kCellSize};
    }
    return table;
}

void drawMasked(const Surface& sheet, const FrameRects& rects, Surface& destination, const Rect& at) {
    // The mask goes first because AND can only clear bits, so the destination must be prepared
    // before the image lands.
    copyArea(sheet, destination, rects.mask, RasterOp::kNotOr, at);
    copyArea(sheet, destination, rects.image, RasterOp::kAnd, at);
}

}  // namespace zem
