// Window sizing for the screen modes.
#include "display/window_bounds.h"

#include "display/scaled_copy.h"
#include "playfield/geometry.h"

namespace zem {

// Picks an enlargement from the desktop's width, sizes and centres the window for it, and later
// maps surface points to the screen with the same shift and frame sizes.
int scaleShiftFor(bool small, int desktopWidth, int currentShift) {
    int shift = currentShift;
    // Later tests overwrite earlier ones, so the widths must stay in rising order: 800 passes the
    // first two and ends at kScale150.
    if (desktopWidth >= 640) shift = kScale125;
    if (desktopWidth >= 768) shift = kScale150;
    if (desktopWidth >= 1024) shift = kScale200;
    if (small) shift = kScaleOne;
    return shift;
}

WindowBounds windowBoundsFor(int scaleShift, int desktopWidth, int desktopHeight, const WindowFrame& frame) {
    WindowBounds b;
    b.width = scaledSize(kSurfaceWidth, scaleShift) + 2 * frame.borderWidth;
    b.height = scaledSize(kSurfaceHeight, scaleShift) + 2 * frame.borderHeight + frame.captionMenuHeight;
    b.left = (desktopWidth - b.width) / 2;
    b.top = (desktopHeight - b.height) / 2;
    // A window 640 wide on a 600 pixel desktop would centre at -20; it goes to 0 instead.
    if (b.left < 0) b.left = 0;
    if (b.top < 0) b.top = 0;
    return b;
}

Point surfaceToScreen(const WindowMetrics& m, int x, int y) {
    return Point{m.left + m.borderWidth + scaledCoordinate(x, m.scaleShift),
                 m.top + m.captionMenuHeight + m.borderHeight + scaledCoordinate(y, m.scaleShift)};
}

}  // namespace zem
