// Software drawing surfaces: 32-bit pixels (0xffRRGGBB, the layout of a
// QImage in Format_RGB32, so the window side can show one without copying),
// rectangle copies with the game's three raster operations, fills and frames.
#pragma once

#include <cstdint>
#include <vector>

#include "base/geometry.h"

namespace zem {

using Pixel = std::uint32_t;

inline constexpr Pixel kOpaque = 0xff000000u;
inline constexpr Pixel kWhite = 0xffffffffu;
inline constexpr Pixel kBlack = 0xff000000u;

constexpr Pixel rgb(int r, int g, int b) {
    return kOpaque | (static_cast<Pixel>(r & 0xff) << 16) | (static_cast<Pixel>(g & 0xff) << 8) |
           static_cast<Pixel>(b & 0xff);
}

// How a copy combines source and destination pixels.
enum class RasterOp {
    kCopy,   // destination = source
    kAnd,    // destination = source AND destination
    kNotOr,  // destination = (NOT source) OR destination
};

class Surface {
public:
    Surface() = default;
    Surface(int width, int height, Pixel fill = kWhite) { resize(width, height, fill); }

    void resize(int width, int height, Pixel fill = kWhite);
    // Drops the pixels; the surface becomes 0 x 0.
    void release();

    int width() const { return width_; }
    int height() const { return height_; }
    bool isNull() const { return width_ == 0 || height_ == 0; }
    Rect bounds() const { return Rect{0, 0, width_, height_}; }

    Pixel* row(int y) { return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_); }
    const Pixel* row(int y) const {
        return pixels_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    }
    Pixel pixel(int x, int y) const { return row(y)[x]; }
    void setPixel(int x, int y, Pixel p) { row(y)[x] = p; }
    Pixel* data() { return pixels_.data(); }
    const Pixel* data() const { return pixels_.data(); }

    friend bool operator==(const Surface&, const Surface&) = default;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Pixel> pixels_;
};

// Copies sourceRect of source onto destinationRect of destination with the
// operation, stretching nearest-neighbour when the two rectangles differ in
// size. The sampling is the one of Qt's FastTransformation, so a mask and its
// image stretched to the same rectangle line up pixel for pixel. The copy is
// clipped to the destination; source pixels outside the source read as white
// (which leaves the destination unchanged under AND and NOT-OR).
void copyArea(const Surface& source, Surface& destination, const Rect& sourceRect, RasterOp op,
              const Rect& destinationRect);

// The source offset that destination offset i (0..target-1) samples when a
// run of `source` pixels is stretched to `target` pixels.
int stretchSourceOffset(int i, int source, int target);

void fillRect(Surface& surface, const Rect& rect, Pixel colour);
// A one-pixel frame on the inner edge of rect.
void frameRect(Surface& surface, const Rect& rect, Pixel colour);

}  // namespace zem
