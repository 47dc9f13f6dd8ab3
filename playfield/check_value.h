// The constants of the check values that guard the room data and the
// top-score file. Both files use the same start value and multiplier:
// v = V0, then for every 16-bit word w: v = v * M + w (mod 2^32).
// M is odd and V0 nonzero, so any single changed byte changes the value.
#pragma once

#include <cstdint>

namespace zem {

inline constexpr std::uint32_t kCheckStart = 0x5A3B1C07u;       // V0
inline constexpr std::uint32_t kCheckMultiplier = 0x01000193u;  // M

// One step of the running check value; w is the word as the file reads it
// (signed for the room data, unsigned for the top-score file).
constexpr std::uint32_t checkStep(std::uint32_t v, std::int32_t w) {
    return v * kCheckMultiplier + static_cast<std::uint32_t>(w);
}

}  // namespace zem
