// The editor's paint box as a software surface, drawn from the game's
// pictures: the background pattern, wall tiles and the first frame of each
// object, all through their masks.
#pragma once

#include <string>

#include "display/picture_store.h"
#include "display/surface.h"
#include "editor/room_editor.h"

namespace zem {

inline constexpr int kPaintBoxWidth = 512;
inline constexpr int kPaintBoxHeight = 342;

class SurfaceEditorCanvas : public EditorCanvas {
public:
    explicit SurfaceEditorCanvas(const PictureStore& pictures);

    const Surface& surface() const { return box_; }

    void drawBackground(int pattern) override;
    void drawWall(int code, int c, int r) override;
    void drawSmallObject(int kind, int c, int r) override;
    void drawObject(int kind, int c, int r) override;
    void drawBigObject(int n, int c, int r) override;
    void eraseCell(int c, int r) override;

    // The same pictures for the palettes: a cell's picture at (x, y) of any
    // surface.
    void drawWallAt(Surface& target, int code, int x, int y) const;
    void drawKindAt(Surface& target, int kind, int x, int y, int size) const;  // 12 or 24
    void drawBigAt(Surface& target, int n, int x, int y) const;

private:
    void fillBackground(const Rect& area);
    const Surface* kindPicture(int kind) const;

    const PictureStore& pictures_;
    Surface box_;
    const Surface* pattern_ = nullptr;  // the pattern last drawn; null: white
};

}  // namespace zem
