// The throwing fatal-error handler shared by the fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include "shell/fatal_error.h"

namespace zem::fuzz {

namespace {
[[noreturn]] void throwStop(const std::string& text) { throw FatalStop{text}; }
}  // namespace

void catchFatalErrors() {
    static const bool installed = (setFatalErrorHandler(throwStop), true);
    (void)installed;
}

}  // namespace zem::fuzz
