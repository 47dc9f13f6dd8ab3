// What one room step took from outside the rules, as the rewind history
// logs it to play the step again.
#pragma once

#include <cstdint>

namespace zem {

struct RewindEntry {
    static constexpr std::uint8_t kMouseAsked = 1;  // the mouse steering was asked for a direction
    static constexpr std::uint8_t kInputCut = 2;    // a command ended the room in the input phase
    static constexpr std::uint8_t kRestored = 4;    // not a step: the restart point was put back

    std::int64_t clockMs = 0;    // the clock of the input phase
    std::int16_t stepDelay = 0;  // the speed after the step
    std::uint8_t heldKey = 0;    // the game key the input phase found
    std::uint8_t mouseKey = 0;   // the mouse direction, when asked
    std::uint8_t flags = 0;
};

}  // namespace zem
