// The step delays of the Speed items 1..5 (Very Fast .. Very Slow): the
// menu and the speed keys "p".."t" of a replayed solution both set them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zem {

inline std::int32_t speedDelay(int item) {
    constexpr std::array<std::int32_t, 5> delays{10, 25, 50, 100, 150};
    return item >= 1 && item <= 5 ? delays[static_cast<std::size_t>(item - 1)] : 50;
}

}  // namespace zem
