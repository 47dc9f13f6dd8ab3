// The throwing fatal-error handler and the keyless step driver shared by the
// fuzz targets.
#include "tests/fuzz/fuzz_support.h"

#include "rules/room_step.h"
#include "shell/fatal_error.h"
#include "shell/world.h"

namespace zem::fuzz {

namespace {

// Turns fatal errors into FatalStop exceptions that unwind to the caller, and runs room steps
// against a simulated clock instead of real waiting.
[[noreturn]] void throwStop(const std::string& text) { throw FatalStop{text}; }

class FakeClockInput : public StepInput {
public:
    explicit FakeClockInput(World& world) : world_(world) {}
    // Time advances only here, by one step delay, so nowMs stays constant between waits.
    void waitForStep() override { now_ += world_.game.stepDelay; }
    void readInput() override {}
    std::int64_t nowMs() const override { return now_; }
    std::int32_t mouseDirection() override { return 0; }
    void commandKey(std::int32_t key) override {
        if (key == 'Q') world_.game.stopRoom = true;
    }

private:
    World& world_;
    std::int64_t now_ = 0;
};

}  // namespace

void catchFatalErrors() {
    // A local static is initialised once, so repeated calls install nothing again; the comma
    // expression supplies its value.
    static const bool installed = (setFatalErrorHandler(throwStop), true);
    (void)installed;
}

void playSteps(World& world, int maxSteps) {
    FakeClockInput input(world);
    for (int step = 0; step < maxSteps; ++step) {
        // Tested before each step, so a room that has already ended runs none.
        if (world.game.solved || world.game.roomAborted || world.game.stopRoom) return;
        runRoomStep(world, input);
    }
}

}  // namespace zem::fuzz
