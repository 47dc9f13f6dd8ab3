// Fatal errors are a proper outcome for a bad file, not a finding: the fuzz
// targets turn them into an exception and go on with the next input.
#pragma once

#include <string>

namespace zem::fuzz {

struct FatalStop {
    std::string text;
};

// Installs the throwing fatal-error handler once.
void catchFatalErrors();

}  // namespace zem::fuzz
