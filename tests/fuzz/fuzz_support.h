// Shared pieces of the fuzz targets. Fatal errors are a proper outcome for a
// bad file, not a finding: they become an exception and the next input runs.
#pragma once

#include <cstdint>
#include <string>

namespace zem {
struct World;
}

namespace zem::fuzz {

struct FatalStop {
    std::string text;
};

// Installs the throwing fatal-error handler once.
void catchFatalErrors();

// Plays the set-up room for at most maxSteps steps with no keys, as a replay
// runs: a fake clock, no waiting. Stops when the room ends.
void playSteps(World& world, int maxSteps);

}  // namespace zem::fuzz
