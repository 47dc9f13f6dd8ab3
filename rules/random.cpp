// Linear congruential generator of the rules.
#include "rules/random.h"

#include "world/world.h"

namespace zem {

std::int32_t nextRandom(World& w) {
    w.rules.randomSeed = w.rules.randomSeed * 123123621u + 1u;
    const auto s = static_cast<std::int32_t>(w.rules.randomSeed);
    if (s > 0) return s >> 16;
    // Negative seeds mirror the positive range; a seed of 0 gives -1.
    return -1 - static_cast<std::int32_t>((0u - w.rules.randomSeed) >> 16);
}

}  // namespace zem
