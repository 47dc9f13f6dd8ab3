// A grid of palette indices; -1 marks a transparent pixel in art and frames.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace picturegen {

constexpr int kClear = -1;

struct Canvas {
    int width = 0;
    int height = 0;
    std::vector<int> pixels;

    Canvas() = default;
    Canvas(int w, int h, int fill = kClear) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void set(int x, int y, int v) {
        if (inside(x, y)) pixels[static_cast<std::size_t>(y * width + x)] = v;
    }
    // Copies the opaque pixels of src with its top left at (x, y).
    void overlay(const Canvas& src, int x, int y) {
        for (int sy = 0; sy < src.height; ++sy)
            for (int sx = 0; sx < src.width; ++sx)
                if (src.at(sx, sy) != kClear) set(x + sx, y + sy, src.at(sx, sy));
    }
    void fillRect(int x, int y, int w, int h, int v) {
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) set(xx, yy, v);
    }
};

Canvas flipX(const Canvas& c);
Canvas flipY(const Canvas& c);
Canvas rotateClockwise(const Canvas& c);
Canvas shifted(const Canvas& c, int dx, int dy);
Canvas scaled(const Canvas& c, int factor);
// Fills transparent pixels that are closed in by the figure (not reachable
// from the edge), so no speck of background shows through it.
Canvas holesFilled(const Canvas& c, int ink);
// Closes pinholes: transparent areas of at most maxSize pixels that the
// figure encloses take the colour of a neighbouring pixel.
Canvas pinholesClosed(const Canvas& c, int maxSize);
// Adds a one-pixel outline of colour `ink` around every opaque area.
Canvas outlined(const Canvas& c, int ink);

}  // namespace picturegen
