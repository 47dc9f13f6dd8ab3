// Turns fatalError into an exception for the duration of a test, so the
// test can check the message instead of the process ending.
#pragma once

#include <stdexcept>
#include <string>

#include "tests/support/shown_texts.h"
#include "base/fatal_error.h"

namespace zem::testing {

struct FatalErrorRaised : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FatalTrap {
public:
    FatalTrap() : previous_(setFatalErrorHandler(&raise)) {}
    ~FatalTrap() { setFatalErrorHandler(previous_); }
    FatalTrap(const FatalTrap&) = delete;
    FatalTrap& operator=(const FatalTrap&) = delete;

private:
    static void raise(const std::string& text) {
        noteShownText(text);
        throw FatalErrorRaised(text);
    }
    FatalErrorHandler previous_;
};

// The text fatalError was called with while running f, or "" when it was not.
template <typename F>
std::string fatalTextOf(F&& f) {
    FatalTrap trap;
    try {
        f();
    } catch (const FatalErrorRaised& e) {
        return e.what();
    }
    return {};
}

}  // namespace zem::testing
