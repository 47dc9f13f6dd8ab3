// How promising a state looks, for the search once it must narrow: how far
// the nearest pot is from resting on the target, then how far the
// Zembrilote is from that pot. A guess, never a bound: the narrowed search
// may miss a shorter solution, and says so.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// Lower is more promising.
std::uint32_t promiseOf(const World& w);

}  // namespace zem
