// The lines of the probe's findings: naive play's tallies, the stored
// solution on many seeds, the dead ends. Each line starts with two blanks.
#pragma once

#include <string>
#include <vector>

#include "solver/dead_ends.h"
#include "solver/naive_play.h"
#include "solver/seed_sweep.h"

namespace zem::rooms {

// One way of naive play, over the seeds it was played on.
std::string tallyLine(const char* way, const NaiveTally& t, int seeds);

// The stored solution on the seeds; a second line when it rests on luck.
std::string sweepLine(const SeedSweep& sweep);

std::vector<std::string> deadEndLines(const DeadEndReport& report);

}  // namespace zem::rooms
