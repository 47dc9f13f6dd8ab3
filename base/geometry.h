// Room geometry and the pixel rectangle used by the playfield, the rules and
// the drawing passes. Rectangles exclude their right and bottom edges.
#pragma once

#include <algorithm>
#include <cstdint>

namespace zem {

inline constexpr int kRoomColumns = 42;
inline constexpr int kRoomRows = 28;
inline constexpr int kCellSize = 12;
inline constexpr int kFieldColumns = kRoomColumns + 2;  // with the border ring
inline constexpr int kFieldRows = kRoomRows + 2;
inline constexpr int kSurfaceWidth = 512;
inline constexpr int kSurfaceHeight = 344;

// Directions as the rules store them; 4 marks an object off the playfield.
enum Direction : std::uint8_t { kLeft = 0, kRight = 1, kUp = 2, kDown = 3, kRemoved = 4 };

struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;

    constexpr std::int32_t width() const { return right - left; }
    constexpr std::int32_t height() const { return bottom - top; }
    constexpr bool isEmpty() const { return right <= left || bottom <= top; }
    constexpr bool contains(std::int32_t x, std::int32_t y) const {
        return x >= left && x < right && y >= top && y < bottom;
    }
    constexpr void offset(std::int32_t dx, std::int32_t dy) {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

// An empty rectangle adds nothing to a union; the union of two empty ones is empty.
constexpr Rect unionRect(const Rect& a, const Rect& b) {
    if (a.isEmpty()) return b.isEmpty() ? Rect{} : b;
    if (b.isEmpty()) return a;
    return Rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The overlap of two rectangles, or an empty rectangle when they do not meet.
constexpr Rect intersectRect(const Rect& a, const Rect& b) {
    Rect r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    return r.isEmpty() ? Rect{} : r;
}

// Pixel rectangle of cell (column, row), both counted from 1.
constexpr Rect cellRect(int column, int row) {
    return Rect{kCellSize * (column - 1), kCellSize * (row - 1), kCellSize * column, kCellSize * row};
}

}  // namespace zem
