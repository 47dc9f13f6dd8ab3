// Drawing the editor's room and palettes from the picture store.
#include "editor/qt/editor_canvas.h"

#include "display/frame_tables.h"
#include "base/geometry.h"
#include "playfield/kinds.h"

namespace zem {

namespace {

// Paints the room into box_ from sheets found by name in the picture store; a sheet that is not
// found draws nothing. The methods taking a column and row turn them into pixels and pass box_ to
// the matching At method, which also serves other surfaces. drawBackground leaves its choice in
// pattern_, and eraseCell refills from it, so a new pattern has to go through drawBackground
// first.
constexpr int kPatternTile = 64;

// The mask square lies maskOffset pixels to the right of the picture square, on the same rows.
FrameRects tile(int x, int y, int size, int maskOffset) {
    return FrameRects{Rect{x, y, x + size, y + size}, Rect{x + maskOffset, y, x + maskOffset + size, y + size}};
}

}  // namespace

SurfaceEditorCanvas::SurfaceEditorCanvas(const PictureStore& pictures)
    : pictures_(pictures), box_(kPaintBoxWidth, kPaintBoxHeight) {}

const Surface* SurfaceEditorCanvas::kindPicture(int kind) const {
    // kind indexes the table directly, so this check has to come before the lookup.
    if (kind < 1 || kind > kKindCount) return nullptr;
    return pictures_.find(kindTable()[static_cast<std::size_t>(kind)].name);
}

void SurfaceEditorCanvas::fillBackground(const Rect& area) {
    // row() checks no range, so the area is cut to the box before any pixel is written.
    const Rect r = intersectRect(area, box_.bounds());
    for (int y = r.top; y < r.bottom; ++y) {
        Pixel* line = box_.row(y);
        for (int x = r.left; x < r.right; ++x) {
            // The 64 x 64 tile repeats from the box's top-left corner.
            line[x] = pattern_ ? pattern_->pixel(x % kPatternTile, y % kPatternTile) : kWhite;
        }
    }
}

void SurfaceEditorCanvas::drawBackground(int pattern) {
    const Surface* found = pattern > 0 ? pictures_.find("PAT_" + std::to_string(pattern)) : nullptr;
    // fillBackground reads tile offsets up to 63 both ways without a check, so a smaller picture
    // is refused and the background turns white.
    pattern_ = found && found->width() >= kPatternTile && found->height() >= kPatternTile ? found : nullptr;
    fillBackground(box_.bounds());
}

void SurfaceEditorCanvas::eraseCell(int c, int r) { fillBackground(cellRect(c, r)); }

void SurfaceEditorCanvas::drawWallAt(Surface& target, int code, int x, int y) const {
    const Surface* muur = pictures_.find("muur");
    if (!muur || code < 1 || code > 47) return;
    // Each code takes 24 pixels of the sheet, so code 3 starts at x = 48.
    drawMasked(*muur, tile(24 * (code - 1), 0, kCellSize, kCellSize), target, Rect{x, y, x + 12, y + 12});
}

void SurfaceEditorCanvas::drawKindAt(Surface& target, int kind, int x, int y, int size) const {
    const Surface* sheet = kindPicture(kind);
    if (!sheet) return;
    // The mask starts at x = 32 for both sizes: size 12 reads it from 32 to 44, size 24 from 32 to
    // 56.
    drawMasked(*sheet, tile(0, 0, size, 32), target, Rect{x, y, x + size, y + size});
}

void SurfaceEditorCanvas::drawBigAt(Surface& target, int n, int x, int y) const {
    const Surface* sheet = pictures_.find(n == 1 ? "rots3x3" : "yzer3x3");
    // An n outside 1 and 2 has already looked up the second sheet, but is stopped here before
    // drawing.
    if (!sheet || n < 1 || n > 2) return;
    drawMasked(*sheet, tile(0, 0, 36, 48), target, Rect{x, y, x + 36, y + 36});
}

void SurfaceEditorCanvas::drawWall(int code, int c, int r) {
    // Columns and rows count from 1: column 3 starts at pixel 24.
    drawWallAt(box_, code, 12 * (c - 1), 12 * (r - 1));
}

void SurfaceEditorCanvas::drawSmallObject(int kind, int c, int r) {
    drawKindAt(box_, kind, 12 * (c - 1), 12 * (r - 1), 12);
}

void SurfaceEditorCanvas::drawObject(int kind, int c, int r) {
    drawKindAt(box_, kind, 12 * (c - 1), 12 * (r - 1), 24);
}

void SurfaceEditorCanvas::drawBigObject(int n, int c, int r) {
    drawBigAt(box_, n, 12 * (c - 1), 12 * (r - 1));
}

}  // namespace zem
