// Geometric transforms of canvases, used to derive frames from one another.
#include "canvas.h"

#include <utility>
#include <vector>

namespace picturegen {

// Each transform reads a constant source and returns a new canvas, so a result can be fed into the
// next one. The mirroring, turning and shifting ones walk the source and compute where each pixel
// lands, while scaling walks the target and looks back. The filling and outlining ones start from
// a copy and change only clear pixels, judging neighbours by the four sides and not the diagonals.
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

// Width and height swap. On a canvas 3 wide and 2 high, the top left pixel (0, 0) goes to (1, 0),
// the top right corner of the result.
Canvas rotateClockwise(const Canvas& c) {
    Canvas out(c.height, c.width);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(c.height - 1 - y, x, c.at(x, y));
    return out;
}

// The size stays the same, so targets can fall outside: with width 5 and dx 2, x = 4 goes to 6.
// This relies on set to cope with such coordinates.
Canvas shifted(const Canvas& c, int dx, int dy) {
    Canvas out(c.width, c.height);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) out.set(x + dx, y + dy, c.at(x, y));
    return out;
}

Canvas scaled(const Canvas& c, int factor) {
    Canvas out(c.width * factor, c.height * factor);
    // Integer division repeats each source pixel: with factor 2, target columns 0 and 1 both read
    // source column 0.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.set(x, y, c.at(x / factor, y / factor));
    return out;
}

// Floods the clear area inwards from the border; clear pixels the flood never reaches are enclosed
// and take the ink. A gap that is only diagonal does not let the flood through.
Canvas holesFilled(const Canvas& c, int ink) {
    std::vector<char> outside(c.pixels.size(), 0);
    std::vector<std::pair<int, int>> todo;
    auto visit = [&](int x, int y) {
        // The bounds test comes first, as the flood below also offers coordinates beyond the edge.
        if (!c.inside(x, y) || c.at(x, y) != kClear) return;
        char& seen = outside[static_cast<std::size_t>(y * c.width + x)];
        if (seen) return;
        // Marked when queued, not when taken out, so no pixel is queued twice.
        seen = 1;
        todo.emplace_back(x, y);
    };
    for (int x = 0; x < c.width; ++x) {
        visit(x, 0);
        visit(x, c.height - 1);
    }
    for (int y = 0; y < c.height; ++y) {
        visit(0, y);
        visit(c.width - 1, y);
    }
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        visit(x + 1, y);
        visit(x - 1, y);
        visit(x, y + 1);
        visit(x, y - 1);
    }
    Canvas out = c;
    for (std::size_t i = 0; i < out.pixels.size(); ++i)
        if (out.pixels[i] == kClear && !outside[i]) out.pixels[i] = ink;
    return out;
}

// Gathers each connected clear area once, then fills it only if it touches no border and has at
// most maxSize pixels.
Canvas pinholesClosed(const Canvas& c, int maxSize) {
    Canvas out = c;
    std::vector<char> seen(c.pixels.size(), 0);
    for (int sy = 0; sy < c.height; ++sy)
        for (int sx = 0; sx < c.width; ++sx) {
            if (c.at(sx, sy) != kClear || seen[static_cast<std::size_t>(sy * c.width + sx)]) continue;
            std::vector<std::pair<int, int>> area, todo{{sx, sy}};
            seen[static_cast<std::size_t>(sy * c.width + sx)] = 1;
            bool edge = false;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                area.emplace_back(x, y);
                // An area touching the border counts as open background, however small it is.
                edge = edge || x == 0 || y == 0 || x == c.width - 1 || y == c.height - 1;
                for (const auto& [nx, ny] : {std::pair{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}}) {
                    if (!c.inside(nx, ny) || c.at(nx, ny) != kClear) continue;
                    char& s = seen[static_cast<std::size_t>(ny * c.width + nx)];
                    if (s) continue;
                    s = 1;
                    todo.emplace_back(nx, ny);
                }
            }
            // Decided only after the whole area is gathered, since its size and contact with the
            // border are not known earlier.
            if (edge || static_cast<int>(area.size()) > maxSize) continue;
            for (const auto& [x, y] : area)
                for (const auto& [nx, ny] : {std::pair{x, y - 1}, {x - 1, y}, {x + 1, y}, {x, y + 1}})
                    if (c.inside(nx, ny) && c.at(nx, ny) != kClear) {
                        // The colour comes from the source, not from pixels just filled, and the
                        // first coloured neighbour wins in the order above, left, right, below.
                        out.set(x, y, c.at(nx, ny));
                        break;
                    }
        }
    return out;
}

Canvas outlined(const Canvas& c, int ink) {
    Canvas out = c;
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // Testing the source and writing to the copy keeps the outline one pixel thick;
            // reading the copy would let fresh ink spread further.
            if (c.at(x, y) != kClear) continue;
            bool edge = false;
            for (int d = 0; d < 4 && !edge; ++d) {
                // The comparisons count as 0 or 1, so d runs through right, left, y + 1 and y - 1.
                const int nx = x + (d == 0) - (d == 1);
                const int ny = y + (d == 2) - (d == 3);
                edge = c.inside(nx, ny) && c.at(nx, ny) != kClear;
            }
            if (edge) out.set(x, y, ink);
        }
    return out;
}

}  // namespace picturegen
