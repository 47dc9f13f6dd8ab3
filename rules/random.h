// The one source of chance in play. Replays depend on every rule drawing
// exactly when it does, so nothing else in the game may use randomness.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// Advances randomSeed and returns a value in -32769..32767.
std::int32_t nextRandom(World& w);

// Arithmetic-looking shift that rounds negative values away from zero:
// with n = 11 and a value of nextRandom the result lies in -17..15.
constexpr std::int32_t randomShift(std::int32_t v, int n) {
    if (v > 0) return v >> n;
    return -1 - static_cast<std::int32_t>((0u - static_cast<std::uint32_t>(v)) >> n);
}

}  // namespace zem
