// Copies from the room's 512 x 344 surfaces into the window, enlarged by the
// screen mode. Rectangles are widened to 4-pixel multiples first so that the
// enlarged edges of neighbouring copies meet without seams at every scale.
#pragma once

#include "display/surface.h"

namespace zem {

// Scale shifts of the screen modes: 1:1, 1.25, 1.5 and 2 times.
inline constexpr int kScaleOne = 16;
inline constexpr int kScale125 = 2;
inline constexpr int kScale150 = 1;
inline constexpr int kScale200 = 0;

// Window coordinate of surface coordinate v (v >= 0).
constexpr int scaledCoordinate(int v, int scaleShift) {
    return static_cast<int>(static_cast<unsigned>(v) + (static_cast<unsigned>(v) >> scaleShift));
}

// Size of the window picture for a surface of this size.
constexpr int scaledSize(int size, int scaleShift) { return scaledCoordinate(size, scaleShift); }

// rect with left and top rounded down and right and bottom rounded up to
// multiples of 4.
constexpr Rect widenToFour(const Rect& r) {
    return Rect{r.left & ~3, r.top & ~3, (r.right + 3) & ~3, (r.bottom + 3) & ~3};
}

// rect's place in the window: every coordinate v becomes v + (v >> scaleShift).
constexpr Rect scaledRect(const Rect& r, int scaleShift) {
    return Rect{scaledCoordinate(r.left, scaleShift), scaledCoordinate(r.top, scaleShift),
                scaledCoordinate(r.right, scaleShift), scaledCoordinate(r.bottom, scaleShift)};
}

// source enlarged `factor` times whole, each pixel a factor x factor block
// (nearest neighbour, so the picture stays crisp).
Surface enlargedWhole(const Surface& source, int factor);

// Copies rect of source, widened and cut to the source, to its scaled place
// in destination. Returns the window rectangle written (empty when nothing).
Rect copyScaled(const Surface& source, Surface& destination, const Rect& rect, RasterOp op, int scaleShift);

}  // namespace zem
