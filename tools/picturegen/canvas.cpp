// Geometric transforms of canvases, used to derive frames from one another.
#include "canvas.h"

namespace picturegen {

Canvas flipX(const Canvas& c) {
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(c.width - 1 - x, y, c.at(x, y));
    return out;
}

Canvas flipY(const Canvas& c) {
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(x, c.height - 1 - y, c.at(x, y));
    return out;
}

Canvas rotateClockwise(const Canvas& c) {
    Canvas out(c.height, c.width);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(c.height - 1 - y, x, c.at(x, y));
    return out;
}

Canvas shifted(const Canvas& c, int dx, int dy) {
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(x + dx, y + dy, c.at(x, y));
    return out;
}

Canvas scaled(const Canvas& c, int factor) {
    Canvas out(c.width * factor, c.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.set(x, y, c.at(x / factor, y / factor));
    return out;
}

Canvas outlined(const Canvas& c, int ink) {
    Canvas out = c;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            if (c.at(x, y) != kClear) continue;
            bool edge = false;
            for (int d = 0; d < 4 && !edge; ++d) {
                const int nx = x + (d == 0) - (d == 1);
                const int ny = y + (d == 2) - (d == 3);
                edge = c.inside(nx, ny) && c.at(nx, ny) != kClear;
            }
            if (edge) out.set(x, y, ink);
        }
    return out;
}

}  // namespace picturegen
