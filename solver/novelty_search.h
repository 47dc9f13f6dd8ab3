// A best-first width search over entries, for rooms too long for the
// breadth-first one: the state expanded next is the one that showed the
// most novelty when it was reached (solver/novelty_table.h), then whose pot
// is nearest the target (solver/pot_distance.h), then the earliest reached.
// It goes deep fast and follows every object into places it has not been,
// but finds long solutions, so the one found is shortened
// (solver/route_shortener.h) and checked by replay. Each solution then
// bounds a fresh search for a shorter one (its states pruned where the
// entries so far and the columns the pot still has to go exceed it), while
// the time lasts or for at most `rounds` searches. In a room with monsters
// the first search counts them by cell, and only if it finds nothing in a
// third of the time, a second by being there or gone. It never proves
// anything: without a solution it gives up.
//
// States are taken from the open list in batches of a fixed size, played on
// the threads, and merged in one fixed order, so the answer does not depend
// on the number of threads. When memory runs short, the open states least
// worth expanding are dropped.
#pragma once

#include "solver/search.h"

namespace zem {

struct SearchStart;

SolveOutcome noveltySearch(const SearchStart& start, const SolveOptions& options, int rounds = 1000);

}  // namespace zem
