// Window sizing for the screen modes.
#include "display/window_bounds.h"

#include "display/scaled_copy.h"
#include "base/geometry.h"

namespace zem {

namespace {

// Picks the enlargement that suits a screen area and works out the window around the enlarged
// picture. scaleShiftFor and largestZoomFor try candidates through fits, which counts the borders
// twice and the caption and menu once; windowBoundsForPicture adds the frame by the same sum, so
// the two must change together. surfaceToScreen counts one border only, as just the left and top
// edges lie before a point.
bool fits(int pictureWidth, int pictureHeight, int areaWidth, int areaHeight, const WindowFrame& frame) {
    return pictureWidth + 2 * frame.borderWidth <= areaWidth &&
           pictureHeight + 2 * frame.borderHeight + frame.captionMenuHeight <= areaHeight;
}

}  // namespace

int scaleShiftFor(bool small, int areaWidth, int areaHeight, const WindowFrame& frame) {
    if (small) return kScaleOne;
    // The order matters, as the first fit is returned. Without a frame, a 1366 x 600 area refuses
    // 1024 x 688 as too tall and takes shift 1, 768 x 516.
    for (const int shift : {kScale200, kScale150, kScale125}) {
        if (fits(scaledSize(kSurfaceWidth, shift), scaledSize(kSurfaceHeight, shift), areaWidth, areaHeight, frame)) {
            return shift;
        }
    }
    return kScaleOne;
}

int largestZoomFor(int areaWidth, int areaHeight, const WindowFrame& frame) {
    int zoom = 1;
    while (fits(kSurfaceWidth * (zoom + 1), kSurfaceHeight * (zoom + 1), areaWidth, areaHeight, frame)) ++zoom;
    return zoom;
}

WindowBounds windowBoundsFor(int scaleShift, int desktopWidth, int desktopHeight, const WindowFrame& frame) {
    return windowBoundsForPicture(scaledSize(kSurfaceWidth, scaleShift), scaledSize(kSurfaceHeight, scaleShift),
                                  desktopWidth, desktopHeight, frame);
}

WindowBounds windowBoundsForPicture(int pictureWidth, int pictureHeight, int desktopWidth, int desktopHeight,
                                    const WindowFrame& frame) {
    WindowBounds b;
    b.width = pictureWidth + 2 * frame.borderWidth;
    b.height = pictureHeight + 2 * frame.borderHeight + frame.captionMenuHeight;
    b.left = (desktopWidth - b.width) / 2;
    b.top = (desktopHeight - b.height) / 2;
    // A window larger than the desktop centres to a negative position; at 0 it overflows to the
    // right and bottom instead.
    if (b.left < 0) b.left = 0;
    if (b.top < 0) b.top = 0;
    return b;
}

Point surfaceToScreen(const WindowMetrics& m, int x, int y) {
    return Point{m.left + m.borderWidth + scaledCoordinate(x, m.scaleShift),
                 m.top + m.captionMenuHeight + m.borderHeight + scaledCoordinate(y, m.scaleShift)};
}

}  // namespace zem
