// Dispatch of fatal errors to the installed handler.
#include "base/fatal_error.h"

#include <cstdio>
#include <cstdlib>

namespace zem {

namespace {

// Keeps one process-wide handler, which fatalError calls with its text; the default prints it to
// standard error and exits.
void defaultHandler(const std::string& text) {
    std::fprintf(stderr, "%s\n", text.c_str());
    std::fflush(stderr);
    std::exit(1);
}

FatalErrorHandler currentHandler = defaultHandler;

}  // namespace

FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler) {
    FatalErrorHandler previous = currentHandler;
    // Null restores the default, so currentHandler can be called unchecked.
    currentHandler = handler ? handler : defaultHandler;
    return previous;
}

void fatalError(std::string_view text) {
    currentHandler(std::string(text));
    // Keeps [[noreturn]] true.
    std::exit(1);
}

}  // namespace zem
