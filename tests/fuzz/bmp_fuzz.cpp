// Any bytes as a picture file: decoding never reads out of bounds, refuses
// what it cannot show, and a picture it accepts draws like any other.
#include <cstdint>
#include <cstdlib>
#include <span>

#include "display/bmp.h"
#include "display/frame_tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zem::Surface picture;
    if (!zem::decodeBmp(std::span<const std::uint8_t>(data, size), picture)) {
        if (!picture.isNull()) std::abort();  // a refused file leaves the surface alone
        return 0;
    }
    if (picture.width() < 1 || picture.height() < 1 || picture.width() > zem::kMaxBmpSide ||
        picture.height() > zem::kMaxBmpSide)
        std::abort();
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if ((picture.pixel(x, y) >> 24) != 0xff) std::abort();
    // As a sheet: a frame and its mask read from wherever they fall, stretched.
    zem::Surface target(48, 48);
    const zem::FrameRects frame{zem::Rect{0, 0, 24, 24}, zem::Rect{32, 0, 56, 24}};
    zem::drawMasked(picture, frame, target, zem::Rect{-5, 3, 40, 40});
    return 0;
}
