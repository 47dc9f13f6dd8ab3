// The hint's marks in the window picture; see hint_overlay.h.
#include "display/hint_overlay.h"

#include <cmath>

#include "display/scaled_copy.h"
#include "base/geometry.h"

namespace zem {

namespace {

constexpr Pixel kOutline = kBlack;
constexpr Pixel kThrowColour = rgb(235, 40, 40);
constexpr Pixel kWaitColour = rgb(250, 250, 250);

// The step arrows go from bright yellow for the next move to orange for the
// last one shown, so the order reads at a glance where the trail crosses itself.
Pixel stepColour(int index, int count) {
    const int last = count > 1 ? count - 1 : 1;
    const int g = 235 - (235 - 140) * index / last;
    return rgb(255, g, 30);
}

// The cell as the unit square, turned so that the mark's direction points
// to the right (larger u).
struct Point {
    double u;
    double v;
};

Point turned(double u, double v, int direction) {
    switch (direction) {
        case kLeft: return {1.0 - u, v};
        case kUp: return {1.0 - v, u};
        case kDown: return {v, u};
        default: return {u, v};
    }
}

// Whether p lies in the shape grown by g (cell units).
bool inArrow(Point p, double g) {
    const double off = std::abs(p.v - 0.5);
    const bool shaft = p.u >= 0.12 - g && p.u <= 0.56 + g && off <= 0.1 + g;
    const bool head = p.u >= 0.46 - g && p.u <= 0.9 + g && off <= (0.9 - p.u) * 0.86 + 1.3 * g;
    return shaft || head;
}

bool inRing(Point p, double g) {
    const double d = std::hypot(p.u - 0.5, p.v - 0.5);
    return (d >= 0.26 - g && d <= 0.42 + g) || d <= 0.1 + g;
}

bool inDot(Point p, double g) { return std::hypot(p.u - 0.24, p.v - 0.24) <= 0.15 + g; }

bool inside(const HintMark& mark, Point p, double g) {
    switch (mark.kind) {
        case HintMark::kThrow: return inRing(p, g);
        case HintMark::kWait: return inDot(p, g);
        default: return inArrow(p, g);
    }
}

void drawMark(Surface& window, const HintMark& mark, Pixel fill, const Rect& clip, int scaleShift) {
    const Rect cell = scaledRect(hintMarkRect(mark), scaleShift);
    const Rect area = intersectRect(cell, clip);
    if (area.isEmpty()) return;
    const double size = cell.width();
    const double grow = 1.2 / size;  // a pixel and a bit of outline at every scale
    for (int y = area.top; y < area.bottom; ++y) {
        Pixel* line = window.row(y);
        for (int x = area.left; x < area.right; ++x) {
            const Point p = turned((x - cell.left + 0.5) / size, (y - cell.top + 0.5) / size, mark.direction);
            if (inside(mark, p, 0)) {
                line[x] = fill;
            } else if (inside(mark, p, grow)) {
                line[x] = kOutline;
            }
        }
    }
}

}  // namespace

Rect hintMarkRect(const HintMark& mark) {
    // A cell's size, centred where the four cells of the Zembrilote meet, so
    // that the arrows of one move after another join up in a line.
    Rect r = cellRect(mark.column, mark.row);
    if (mark.kind == HintMark::kThrow) return r;  // the cell the item lands in
    r.offset(kCellSize / 2, kCellSize / 2);
    return r;
}

void drawHintMarks(Surface& window, const HintTrail& trail, const Rect& surfaceRect, int scaleShift) {
    if (trail.empty() || window.isNull()) return;
    const Rect clip = intersectRect(scaledRect(widenToFour(surfaceRect), scaleShift), window.bounds());
    if (clip.isEmpty()) return;
    int steps = 0;
    for (int i = 0; i < trail.count; ++i) steps += trail.marks[static_cast<std::size_t>(i)].kind == HintMark::kStep;
    int step = 0;
    for (int i = 0; i < trail.count; ++i) {
        const HintMark& mark = trail.marks[static_cast<std::size_t>(i)];
        Pixel fill = kWaitColour;
        if (mark.kind == HintMark::kStep) fill = stepColour(step++, steps);
        if (mark.kind == HintMark::kThrow) fill = kThrowColour;
        drawMark(window, mark, fill, clip, scaleShift);
    }
}

}  // namespace zem
