// A best-first search for the long rooms: while the room is at rest a state
// is expanded by macro moves (walk, then act); while anything else moves, by
// every single entry. States are taken in order of their entries plus a
// weighted guess of what is left (how far the nearest pot is from the
// target), a few dozen at a time, expanded on every thread and merged in a
// fixed order, so the answer does not depend on the number of threads.
// States at rest merge when they differ only in where the Zembrilote stands
// within the same walk region. It proves nothing: a solution it finds is
// not claimed shortest, and no solution found proves none exists.
#pragma once

#include "solver/search.h"

namespace zem {

struct SearchStart;

// The weight of the guess against the entries taken; 0: the default.
SolveOutcome macroSearch(const SearchStart& start, const SolveOptions& options, double weight = 0);

}  // namespace zem
