// A surface whose every pixel differs from its neighbours, so any stray or
// missed write shows. Header only: the ui tests use it too.
#pragma once

#include "display/surface.h"

namespace zem::testing {

inline Surface noisy(int w, int h) {
    Surface s(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) s.setPixel(x, y, rgb(x * 7 + y, y * 5 + 3 * x, 11 * x + 13 * y));
    return s;
}

}  // namespace zem::testing
