// Decoding of 8-bit palette BMP files. Every field is checked against the
// buffer before it is read, so a damaged file is refused, never overrun.
#include "display/bmp.h"

#include <array>
#include <cstdint>
#include <utility>

#include "base/little_endian.h"

namespace zem {

namespace {

// Turns the bytes of a palette picture into a surface in one forward pass: headers, colour table,
// then pixel rows. Each stage first proves that the bytes it needs are there, and later stages
// rely on the limits set by earlier ones. A refusal goes through fail, which stores the reason if
// the caller wants it and returns false for decodeBmp to pass on.
bool fail(std::string* why, const char* text) {
    if (why) *why = text;
    return false;
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;

}  // namespace

bool decodeBmp(std::span<const std::uint8_t> bytes, Surface& out, std::string* why) {
    // These 54 bytes cover the fixed header fields read below, the last ending at byte 50, and
    // keep the subtraction in the headerSize test from wrapping.
    if (bytes.size() < kFileHeaderSize + kInfoHeaderSize) return fail(why, "file too short");
    if (bytes[0] != 'B' || bytes[1] != 'M') return fail(why, "not a BMP file");
    const std::uint32_t pixelOffset = readLe32(bytes.data() + 10);
    const std::uint32_t headerSize = readLe32(bytes.data() + 14);
    if (headerSize < kInfoHeaderSize || headerSize > bytes.size() - kFileHeaderSize)
        return fail(why, "unsupported header");
    const auto width = static_cast<std::int32_t>(readLe32(bytes.data() + 18));
    const auto rawHeight = static_cast<std::int32_t>(readLe32(bytes.data() + 22));
    const std::uint32_t planes = readLe16(bytes.data() + 26);
    const std::uint32_t bitCount = readLe16(bytes.data() + 28);
    const std::uint32_t compression = readLe32(bytes.data() + 30);
    std::uint32_t colours = readLe32(bytes.data() + 46);
    if (planes != 1 || bitCount != 8) return fail(why, "not an 8-bit picture");
    if (compression != 0) return fail(why, "compressed pictures are not supported");
    // Negating INT32_MIN overflows, so it is refused before the sign is removed.
    if (rawHeight == INT32_MIN) return fail(why, "bad size");
    const bool topDown = rawHeight < 0;
    const std::int32_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxBmpSide || height > kMaxBmpSide) return fail(why, "bad size");
    // Zero stands for the full table of 256 entries.
    if (colours == 0) colours = 256;
    if (colours > 256) return fail(why, "bad colour table");

    const std::size_t paletteAt = kFileHeaderSize + headerSize;
    if (paletteAt + 4 * static_cast<std::size_t>(colours) > bytes.size()) return fail(why, "colour table cut off");
    std::array<Pixel, 256> palette{};
    palette.fill(kBlack);
    for (std::uint32_t i = 0; i < colours; ++i) {
        const std::size_t at = paletteAt + 4 * i;  // blue, green, red, reserved
        palette[i] = rgb(bytes[at + 2], bytes[at + 1], bytes[at]);
    }

    // File rows are padded to a multiple of four bytes: width 5 takes 8.
    const std::size_t stride = (static_cast<std::size_t>(width) + 3) & ~static_cast<std::size_t>(3);
    // The offset is compared with the size before it is subtracted, as the unsigned difference
    // would otherwise wrap.
    if (pixelOffset < paletteAt || pixelOffset > bytes.size() ||
        stride * static_cast<std::size_t>(height) > bytes.size() - pixelOffset)
        return fail(why, "pixel data cut off");

    // Built apart from out, since a bad index can still turn up in the last row.
    Surface picture(width, height);
    for (int y = 0; y < height; ++y) {
        // Bottom-up files store the last row first: with height 10, y = 0 reads file row 9.
        const int fileRow = topDown ? y : height - 1 - y;
        const std::uint8_t* in = bytes.data() + pixelOffset + stride * static_cast<std::size_t>(fileRow);
        Pixel* row = picture.row(y);
        for (int x = 0; x < width; ++x) {
            if (in[x] >= colours) return fail(why, "colour index outside the colour table");
            row[x] = palette[in[x]];
        }
    }
    out = std::move(picture);
    return true;
}

}  // namespace zem
