// BITMAPFILEHEADER + BITMAPINFOHEADER, 256 palette entries, rows bottom-up
// padded to four bytes: the plain form every reader understands.
#include "bmp_writer.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace picturegen {

namespace {

// Builds the whole bitmap in memory, then writes it in one go. The two helpers append numbers low
// byte first, as the format demands, whatever the machine's own byte order. Sizes are worked out
// up front because the headers that hold them precede the palette and pixels.
void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

}  // namespace

bool writeBmp(const std::string& path, const Canvas& picture, const Palette& palette) {
    // Rounds up to a multiple of four: a width of 5 gives 8, a width of 8 stays 8.
    const std::uint32_t stride = (static_cast<std::uint32_t>(picture.width) + 3) & ~3u;
    // File header, info header and palette: 1078 bytes. The palette must supply exactly 256
    // colours for this offset to hold.
    const std::uint32_t pixelOffset = 14 + 40 + 256 * 4;
    const std::uint32_t imageSize = stride * static_cast<std::uint32_t>(picture.height);
    std::vector<std::uint8_t> out;
    out.reserve(pixelOffset + imageSize);
    out.push_back('B');
    out.push_back('M');
    put32(out, pixelOffset + imageSize);
    put32(out, 0);
    put32(out, pixelOffset);
    put32(out, 40);
    put32(out, static_cast<std::uint32_t>(picture.width));
    put32(out, static_cast<std::uint32_t>(picture.height));  // positive: bottom-up
    put16(out, 1);
    put16(out, 8);
    put32(out, 0);  // BI_RGB
    put32(out, imageSize);
    put32(out, 2835);  // 72 dpi
    put32(out, 2835);
    put32(out, 256);
    put32(out, 0);
    for (const Rgb& c : palette.colours()) {
        // Palette entries are stored blue, green, red and a zero byte.
        out.push_back(c.b);
        out.push_back(c.g);
        out.push_back(c.r);
        out.push_back(0);
    }
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const int v = picture.at(x, y);
            // Negative values have no palette index and become white; others keep their low eight
            // bits.
            out.push_back(static_cast<std::uint8_t>(v < 0 ? palette.white() : v));
        }
        for (std::uint32_t pad = static_cast<std::uint32_t>(picture.width); pad < stride; ++pad) out.push_back(0);
    }
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace picturegen
