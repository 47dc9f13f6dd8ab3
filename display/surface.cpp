// Rectangle copies, fills and frames on software surfaces.
#include "display/surface.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace zem {

// Sizes pixel buffers, and copies, fills and frames rectangles in them. copyArea cuts the
// destination rectangle to its surface and picks the copyRows for the operation, which takes one
// of three ways: equal size, exact doubling or a general stretch in fixed point. Samples are
// placed from the uncut rectangle, so a clipped copy shows the same pixels as that part of a whole
// one. Row pointers must not be kept across resize or release, which may move or free the pixels.
void Surface::resize(int width, int height, Pixel fill) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill);
}

void Surface::release() {
    width_ = 0;
    height_ = 0;
    // clear() alone would keep the memory reserved; shrink_to_fit() asks for it to be given back.
    pixels_.clear();
    pixels_.shrink_to_fit();
}

namespace {

// Fixed-point stepping of a nearest-neighbour stretch: destination offset i
// samples source offset (start + i * step) >> 16.
struct Stretch {
    std::int64_t start;
    std::int64_t step;
};

// Both sizes must be positive. Starting just under half a step samples pixel centres and sends
// ties to the lower pixel. Stretching 4 to 5 gives step 52428 and start 26213, so offsets 0 to 4
// read source pixels 0, 1, 1, 2, 3.
Stretch stretchOf(int source, int target) {
    const double scale = static_cast<double>(target) / static_cast<double>(source);
    const auto step = static_cast<std::int64_t>(65536.0 / scale);
    const auto start = static_cast<std::int64_t>(std::ceil(0.5 * static_cast<double>(step))) - 1;
    return Stretch{start, step};
}

template <RasterOp op>
inline Pixel combine(Pixel s, Pixel d) {
    if constexpr (op == RasterOp::kCopy) {
        return s;
    } else if constexpr (op == RasterOp::kAnd) {
        return s & d;
    } else {
        // Inverting an opaque source clears its alpha, so it is set again whatever the destination
        // held. A white source leaves the colour alone, a black one turns it white.
        return (~s | d) | kOpaque;
    }
}

// clip must lie within both dst and the destination surface, as rows are written unchecked. src
// may reach outside the source; the two quick ways are then passed over, because the missing
// pixels have to read as white.
template <RasterOp op>
void copyRows(const Surface& source, Surface& destination, const Rect& src, const Rect& dst, const Rect& clip) {
    const int sw = src.width();
    const int sh = src.height();
    const int dw = dst.width();
    const int dh = dst.height();
    const bool sourceInside = src.left >= 0 && src.top >= 0 && src.right <= source.width() &&
                              src.bottom <= source.height();
    if (sw == dw && sh == dh && sourceInside) {
        const int dx = src.left - dst.left;
        const int dy = src.top - dst.top;
        const int n = clip.width();
        for (int y = clip.top; y < clip.bottom; ++y) {
            const Pixel* s = source.row(y + dy) + clip.left + dx;
            Pixel* d = destination.row(y) + clip.left;
            if constexpr (op == RasterOp::kCopy) {
                std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Pixel));  // a surface may copy onto itself
            } else {
                for (int x = 0; x < n; ++x) d[x] = combine<op>(s[x], d[x]);
            }
        }
        return;
    }
    // Doubling (the 2x screen mode) samples source pixel i / 2 exactly; the
    // common case gets a loop of its own, since it fills the most pixels.
    if constexpr (op == RasterOp::kCopy) {
        if (dw == 2 * sw && dh == 2 * sh && sourceInside) {
            for (int y = clip.top; y < clip.bottom; ++y) {
                Pixel* d = destination.row(y);
                // The second row of a pair repeats the one above, but only if this copy has
                // written it: when the clip begins on an odd row, that row has to be sampled.
                if (y > clip.top && ((y - dst.top) & 1) == 1) {
                    std::memcpy(d + clip.left, destination.row(y - 1) + clip.left,
                                static_cast<std::size_t>(clip.width()) * sizeof(Pixel));
                    continue;
                }
                const Pixel* s = source.row(src.top + ((y - dst.top) >> 1)) + src.left;
                int x = clip.left;
                // A clip that begins on the second half of a pair writes one pixel alone, so the
                // loop below works on whole pairs. With dst.left 0 and a clip from 3 to 9, pixel 3
                // reads s[1], pixels 4 to 7 read s[2] and s[3], and pixel 8 reads s[4].
                if (((x - dst.left) & 1) == 1) {
                    d[x] = s[(x - dst.left) >> 1];
                    ++x;
                }
                const Pixel* from = s + ((x - dst.left) >> 1);
                const int pairs = (clip.right - x) >> 1;
                for (int i = 0; i < pairs; ++i) d[x + 2 * i] = d[x + 2 * i + 1] = from[i];
                x += 2 * pairs;
                if (x < clip.right) d[x] = s[(x - dst.left) >> 1];
            }
            return;
        }
    }
    const Stretch sx = stretchOf(sw, dw);
    const Stretch sy = stretchOf(sh, dh);
    // Stepping starts at the clip's offset within dst, not at zero, so cutting the left or top
    // edge doesn't shift the picture. 64 bits hold offsets multiplied by 65536.
    const std::int64_t x0 = sx.start + static_cast<std::int64_t>(clip.left - dst.left) * sx.step;
    std::int64_t fy = sy.start + static_cast<std::int64_t>(clip.top - dst.top) * sy.step;
    const int n = clip.width();
    // Source columns of the destination run, worked out once per copy; no
    // allocation, since the game's copies are at most a window wide.
    constexpr int kMaxRun = 2048;
    std::array<int, kMaxRun> columns;
    // The table is filled and read only when this holds, for its first n entries. Wider runs and
    // sources that reach outside work out and check each column in the loop.
    const bool mapped = sourceInside && n <= kMaxRun;
    if (mapped) {
        std::int64_t fx = x0;
        for (int x = 0; x < n; ++x, fx += sx.step) columns[static_cast<std::size_t>(x)] = src.left + static_cast<int>(fx >> 16);
    }
    int previousSourceRow = -1;
    // fy advances in the loop header, so the continue for a repeated row still moves it on.
    for (int y = clip.top; y < clip.bottom; ++y, fy += sy.step) {
        const int syPos = src.top + static_cast<int>(fy >> 16);
        Pixel* d = destination.row(y) + clip.left;
        // An enlarged copy repeats source rows: copy the row already made.
        if constexpr (op == RasterOp::kCopy) {
            // Only a plain copy can reuse a row; the other operations depend on what each
            // destination row held. Rows lie end to end, so the one above starts
            // destination.width() pixels earlier, and the initial -1 keeps the first row from
            // matching.
            if (mapped && syPos == previousSourceRow) {
                std::memcpy(d, d - destination.width(), static_cast<std::size_t>(n) * sizeof(Pixel));
                continue;
            }
        }
        previousSourceRow = syPos;
        const bool rowInside = syPos >= 0 && syPos < source.height();
        const Pixel* s = rowInside ? source.row(syPos) : nullptr;
        if (mapped) {
            for (int x = 0; x < n; ++x) d[x] = combine<op>(s[columns[static_cast<std::size_t>(x)]], d[x]);
        } else {
            std::int64_t fx = x0;
            for (int x = 0; x < n; ++x, fx += sx.step) {
                const int sxPos = src.left + static_cast<int>(fx >> 16);
                const bool inside = rowInside && sxPos >= 0 && sxPos < source.width();
                d[x] = combine<op>(inside ? s[sxPos] : kWhite, d[x]);
            }
        }
    }
}

}  // namespace

// Uses the same stepping as copyRows, so the answer agrees with what a copy samples: from 4 to 8
// pixels, offset 5 gives 180223 >> 16 = 2.
int stretchSourceOffset(int i, int source, int target) {
    const Stretch s = stretchOf(source, target);
    return static_cast<int>((s.start + static_cast<std::int64_t>(i) * s.step) >> 16);
}

void copyArea(const Surface& source, Surface& destination, const Rect& sourceRect, RasterOp op,
              const Rect& destinationRect) {
    if (sourceRect.isEmpty() || destinationRect.isEmpty()) return;
    // Only the area written is cut. The full destinationRect goes along as well, since the scale
    // comes from its size.
    const Rect clip = intersectRect(destinationRect, destination.bounds());
    if (clip.isEmpty()) return;
    // Choosing the operation once here gives each its own compiled loop, with no test per pixel.
    switch (op) {
        case RasterOp::kCopy:
            copyRows<RasterOp::kCopy>(source, destination, sourceRect, destinationRect, clip);
            break;
        case RasterOp::kAnd:
            copyRows<RasterOp::kAnd>(source, destination, sourceRect, destinationRect, clip);
            break;
        case RasterOp::kNotOr:
            copyRows<RasterOp::kNotOr>(source, destination, sourceRect, destinationRect, clip);
            break;
    }
}

void fillRect(Surface& surface, const Rect& rect, Pixel colour) {
    const Rect clip = intersectRect(rect, surface.bounds());
    for (int y = clip.top; y < clip.bottom; ++y) {
        std::fill(surface.row(y) + clip.left, surface.row(y) + clip.right, colour);
    }
}

// right and bottom are exclusive, hence the - 1: a box from (0, 0) to (10, 5) gets its last column
// at x = 9 and last row at y = 4. Each strip is clipped by itself, so a frame across the border
// keeps the sides that are inside.
void frameRect(Surface& surface, const Rect& rect, Pixel colour) {
    if (rect.isEmpty()) return;
    fillRect(surface, Rect{rect.left, rect.top, rect.right, rect.top + 1}, colour);
    fillRect(surface, Rect{rect.left, rect.bottom - 1, rect.right, rect.bottom}, colour);
    fillRect(surface, Rect{rect.left, rect.top, rect.left + 1, rect.bottom}, colour);
    fillRect(surface, Rect{rect.right - 1, rect.top, rect.right, rect.bottom}, colour);
}

}  // namespace zem
