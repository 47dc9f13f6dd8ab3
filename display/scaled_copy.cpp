// The scaled copy to the window.
#include "display/scaled_copy.h"

namespace zem {

Rect copyScaled(const Surface& source, Surface& destination, const Rect& rect, RasterOp op, int scaleShift) {
    // Cutting to the surface first keeps the coordinates non-negative even for
    // an explosion on the border; the surface's edges are multiples of 4, so
    // the cut rectangle widens no further than the surface.
    const Rect from = widenToFour(intersectRect(rect, source.bounds()));
    if (from.isEmpty() || destination.isNull()) return Rect{};
    const Rect to = scaledRect(from, scaleShift);
    copyArea(source, destination, from, op, to);
    return intersectRect(to, destination.bounds());
}

Surface enlargedWhole(const Surface& source, int factor) {
    Surface out(source.width() * factor, source.height() * factor);
    copyArea(source, out, source.bounds(), RasterOp::kCopy, out.bounds());
    return out;
}

}  // namespace zem
