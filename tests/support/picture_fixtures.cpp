// Test pictures and their encoding.
#include "tests/support/picture_fixtures.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>
#include <unordered_map>

#include "display/picture_store.h"

namespace zem {

// GoogleTest finds this by argument lookup, so it must stand in the namespace of Surface; a failed
// comparison then prints size and hash instead of raw bytes.
void PrintTo(const Surface& surface, std::ostream* out) {
    std::uint32_t hash = 2166136261u;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x) hash = (hash ^ surface.pixel(x, y)) * 16777619u;
    *out << "Surface " << surface.width() << " x " << surface.height() << " (pixel hash " << std::hex << hash
         << std::dec << ")";
}

}  // namespace zem

namespace zem::testing {

namespace {

// BMP numbers are little-endian, so the low byte goes first; bits above the lowest 16 are dropped.
void put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    put16(b, v & 0xffff);
    put16(b, v >> 16);
}

// Fills one slot of a sheet: the figure in the left half, its mask in the
// right half. The figure is a diamond, so masks have ragged edges.
void drawSlot(Surface& s, int left, int top, int pitch, int size) {
    // With size 12 the centre is 6, and the strict test below leaves row 0 and column 0 blank: row
    // 6 is filled from x = 1 to 11, row 11 only at x = 6.
    const int c = size / 2;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int px = left + x;
            const int py = top + y;
            // Testing the mask's column, the further right of the two, also covers the figure, so
            // no figure pixel is drawn without its mask.
            if (px + pitch >= s.width() || py >= s.height()) continue;
            if (std::abs(x - c) + std::abs(y - c) >= c) continue;
            // Colours repeat every 8 pixels, which gives at most 64 of them and keeps a sheet
            // within the 256 that encodeBmp can hold.
            s.setPixel(px, py, rgb(40 + 16 * (x % 8), 30 + 24 * (y % 8), 120));
            s.setPixel(px + pitch, py, kBlack);
        }
    }
}

}  // namespace

std::vector<std::uint8_t> encodeBmp(const Surface& picture, bool topDown) {
    std::vector<Pixel> palette;
    std::unordered_map<Pixel, std::uint8_t> indexOf;
    std::vector<std::uint8_t> indices;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const Pixel p = picture.pixel(x, y);
            // A new colour gets the next palette index, in order of first appearance. The 257th
            // would wrap to index 0, but the check below throws before that index is used.
            auto [it, added] = indexOf.try_emplace(p, static_cast<std::uint8_t>(palette.size()));
            if (added) {
                if (palette.size() == 256) throw std::runtime_error("more than 256 colours");
                palette.push_back(p);
            }
            indices.push_back(it->second);
        }
    }
    // The header announces 256 entries and the pixel offset counts on them, so a shorter palette
    // is filled up.
    palette.resize(256, kBlack);
    // BMP rows are padded to a multiple of 4 bytes: a width of 13 gives a stride of 16.
    const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width()) + 3) & ~3u;
    const std::uint32_t offset = 14 + 40 + 256 * 4;
    const std::uint32_t size = offset + stride * static_cast<std::uint32_t>(picture.height());
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    put32(b, size);
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, static_cast<std::uint32_t>(picture.width()));
    // A negative height marks rows stored from the top down; the cast keeps its two's complement
    // bits.
    put32(b, static_cast<std::uint32_t>(topDown ? -picture.height() : picture.height()));
    put16(b, 1);
    put16(b, 8);
    put32(b, 0);
    put32(b, stride * static_cast<std::uint32_t>(picture.height()));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 256);
    put32(b, 0);
    for (Pixel p : palette) {
        // Palette entries are stored as blue, green, red and a zero byte, so the lowest byte of a
        // Pixel lands in blue.
        b.push_back(static_cast<std::uint8_t>(p));
        b.push_back(static_cast<std::uint8_t>(p >> 8));
        b.push_back(static_cast<std::uint8_t>(p >> 16));
        b.push_back(0);
    }
    for (int r = 0; r < picture.height(); ++r) {
        // Bottom-up files begin with the last row: with height 3, the rows are written as 2, 1, 0.
        const int y = topDown ? r : picture.height() - 1 - r;
        const auto* row = indices.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width());
        b.insert(b.end(), row, row + picture.width());
        b.insert(b.end(), stride - static_cast<std::uint32_t>(picture.width()), 0);
    }
    return b;
}

Surface fixturePicture(const std::string& name, int width, int height) {
    Surface s(width, height, kWhite);
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower.rfind("pat_", 0) == 0) {
        // The number after "pat_" sets the blue part, so patterns of equal size still differ from
        // each other.
        const int n = std::atoi(lower.c_str() + 4);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s.setPixel(x, y, rgb(16 * (x / 4), 16 * (y / 4), 16 * n));
    } else if (lower == "startup") {
        // Bands of colour, so a misplaced copy shows.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) s.setPixel(x, y, rgb(20, (y / 16) * 11, (x / 64) * 30));
    } else if (lower == "muur") {
        // Only whole slots are drawn, in a single row: a width of 60 gets slots at 0 and 24, and
        // the rest stays white.
        for (int left = 0; left + 24 <= width; left += 24) drawSlot(s, left, 0, 12, 12);
    } else {
        const bool big = lower == "rots3x3" || lower == "yzer3x3" || lower == "explosie";
        const bool small = lower == "schoppen" || lower == "lont" || lower == "bom";
        const int pitch = big ? 48 : 32;
        const int rowHeight = big ? 36 : 24;
        // Small figures fill only 12 x 12 pixels of their slot, while their pitch and row height
        // stay those of the 24-pixel sheets.
        const int size = big ? 36 : small ? 12 : 24;
        for (int top = 0; top < height; top += rowHeight)
            for (int left = 0; left < width; left += 2 * pitch) drawSlot(s, left, top, pitch, size);
    }
    return s;
}

const MemoryAssetSource& fixturePictureSource() {
    // Built on the first call and shared by later ones; a test that wants to remove or break a
    // resource needs its own copy.
    static const MemoryAssetSource source = [] {
        MemoryAssetSource s;
        for (const PictureInfo& info : pictureTable()) {
            std::string upper(info.name);
            for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            s.add(upper, encodeBmp(fixturePicture(std::string(info.name), info.width, info.height)));
        }
        return s;
    }();
    return source;
}

const PictureStore& fixturePictures() {
    static const PictureStore store = [] {
        PictureStore s;
        // The pictures go through encodeBmp and the store's own loading, so a mistake in either
        // shows in the tests that use them.
        s.loadAll(fixturePictureSource());
        return s;
    }();
    return store;
}

}  // namespace zem::testing
