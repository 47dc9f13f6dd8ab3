// What one room step takes from the program around it: the wait, the input
// phase, the clock and the keys that act outside the room. The window and
// the headless player each provide one.
#pragma once

#include <cstdint>

namespace zem {

// The shell's side of one room step: the step function calls waitForStep
// and then readInput (the message pump of the input phase) and goes on with
// the step command by itself.
class StepInput {
public:
    virtual ~StepInput() = default;
    virtual void waitForStep() = 0;
    virtual void readInput() = 0;
    virtual std::int64_t nowMs() const = 0;
    // The mouse steering direction as a game key, or 0.
    virtual std::int32_t mouseDirection() = 0;
    // Carries out the game keys that act outside the room: "Q" (the game
    // ends) and "p".."t" (the speed items 1..5).
    virtual void commandKey(std::int32_t key) = 0;
};

}  // namespace zem
