// Distances in pixels, along the axes.
#include "solver/promise.h"

#include <cstdlib>
#include <limits>

#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

std::uint32_t promiseOf(const World& w) {
    const MovingObject& p = w.objects[w.objects.playerIndex()];
    std::int64_t best = std::numeric_limits<std::int32_t>::max();
    for (int i = 1; i < w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || o.ruleClass != kClassPot) continue;
        // The solved test: the pot's left edge and bottom on the target's left and top.
        const std::int64_t toTarget = std::abs(o.bounds.left - w.rules.targetLeft) +
                                      std::abs(o.bounds.bottom - w.rules.targetTop);
        const std::int64_t toPot = std::abs(o.bounds.left - p.bounds.left) + std::abs(o.bounds.top - p.bounds.top);
        // A pot closer to the target outweighs any walk to it.
        const std::int64_t score = toTarget * 4 + toPot;
        if (score < best) best = score;
    }
    return static_cast<std::uint32_t>(best);
}

}  // namespace zem
