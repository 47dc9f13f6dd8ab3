// Size and place of the main window in its two screen modes, and the mapping
// of surface points to the screen that the mouse control uses.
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

// The scale shift for a desktop width: 2, 1 or 0 from 640, 768 and 1024
// pixels; below 640 the current shift stays. small forces 1:1 (16).
int scaleShiftFor(bool small, int desktopWidth, int currentShift);

// Window bounds for the screen mode on a desktop of the given size: the
// picture area enlarged by scaleShift plus the frame, centred, never placed
// at a negative position.
WindowBounds windowBoundsFor(int scaleShift, int desktopWidth, int desktopHeight, const WindowFrame& frame);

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
