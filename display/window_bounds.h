// Size and place of the main window in its two screen modes and at a
// whole-number zoom, and the mapping of surface points to the screen that the
// mouse control uses.
#pragma once

namespace zem {

// The window system's frame sizes, in pixels. A platform that sizes a window
// by its client area passes zeros.
struct WindowFrame {
    int borderWidth = 0;
    int borderHeight = 0;
    int captionMenuHeight = 0;
};

struct WindowBounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowBounds&, const WindowBounds&) = default;
};

// The scale shift for the screen mode on a screen area of this size: the
// largest enlargement (2, 1.5 or 1.25 times) whose window, picture and frame,
// fits the area in width and in height, so a wide but low screen (a scaled
// desktop, a panel) never gets a window taller than itself; 1:1 (16) when
// none fits, and when small.
int scaleShiftFor(bool small, int areaWidth, int areaHeight, const WindowFrame& frame);

// Window bounds for the screen mode on a desktop of the given size: the
// picture area enlarged by scaleShift plus the frame, centred, never placed
// at a negative position.
WindowBounds windowBoundsFor(int scaleShift, int desktopWidth, int desktopHeight, const WindowFrame& frame);
// The same for a picture of any size (a zoomed one).
WindowBounds windowBoundsForPicture(int pictureWidth, int pictureHeight, int desktopWidth, int desktopHeight,
                                    const WindowFrame& frame);

// The largest whole-number zoom of the 1:1 picture (512 x 344 times n) whose
// window fits the area with this frame; 1 when not even 2 fits. Full screen
// passes the area left beside the menu bar and no frame.
int largestZoomFor(int areaWidth, int areaHeight, const WindowFrame& frame);

// What the mouse control needs to turn surface points into screen points.
struct WindowMetrics {
    int left = 0;
    int top = 0;
    int scaleShift = 16;
    int captionMenuHeight = 0;
    int borderWidth = 0;
    int borderHeight = 0;
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

Point surfaceToScreen(const WindowMetrics& m, int x, int y);

}  // namespace zem
