// The one way the program stops on a condition it cannot go on from. The
// game shows the "noodstop" box, the tool prints to standard error, and tests
// install a handler that throws so they can look at the text.
#pragma once

#include <string>
#include <string_view>

namespace zem {

// A handler must not return; if it does, the program exits with code 1.
using FatalErrorHandler = void (*)(const std::string& text);

// Installs a handler and returns the previous one. The default handler writes
// the text to standard error and exits with code 1.
FatalErrorHandler setFatalErrorHandler(FatalErrorHandler handler);

[[noreturn]] void fatalError(std::string_view text);

}  // namespace zem
