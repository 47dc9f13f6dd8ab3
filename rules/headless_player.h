// Plays a room without a window, as Show Solution does: seed 1 (unless
// another is given), no wait for
// the first key, each at-rest step takes the next stored entry; a fake clock
// advances by the step delay. Used by the room tool's play and verify and by
// tests; it runs the same step function as the game.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace zem {

struct World;
class RoomHost;
struct RoomData;

inline constexpr int kStepsAfterEntries = 200;  // steps played on once the entries ran out

struct HeadlessOptions {
    int maxSteps = 20000;
    // The random seed the room starts with; Show Solution's is 1.
    std::uint32_t seed = 1;
    // Called after every step with that step's trace line (JSON, no newline).
    std::function<void(std::string_view)> trace;
    // Called after every step (after trace) with the world as the step left it.
    std::function<void(const World&)> observe;
    // When set, also receives the status and drawing requests (the room
    // tool renders a step of play through it); sounds stay in the trace.
    RoomHost* drawing = nullptr;
    // Called with step 0 once the room is set up, then after every step
    // (after its trace line). It may put the world back to the state after
    // an earlier step and the clock to that step's; it returns that step,
    // or -1 to play on. The trace then has {"rewind":{"from":S,"to":T}} and
    // goes on with step T + 1.
    std::function<int(World& w, int step, std::int64_t& clockMs)> afterStep;
};

enum class HeadlessResult { solved, lost, unsolved };

struct HeadlessOutcome {
    HeadlessResult result = HeadlessResult::unsolved;
    int steps = 0;
    int entries = 0;  // stored entries taken
    std::int32_t roomScore = 0;
};

// The set-up play does before its first step: the game values a recording
// starts from, the replay of steps (when there are any), the random seed
// (1 unless told), the room set up afresh and drawn, the restart point taken.
// The solver starts its searches from here too, so a solution it finds
// replays the same way. w must hold no room yet; true when replaying.
bool startHeadlessRoom(World& w, const RoomData& data, std::span<const std::uint8_t> steps, std::uint32_t seed = 1);

// Sets the room up in w (which must hold no room yet) and plays the steps.
HeadlessOutcome playHeadless(World& w, const RoomData& data, std::span<const std::uint8_t> steps,
                             const HeadlessOptions& options);

std::string_view resultName(HeadlessResult result);

// The last line of play: {"result":...,"steps":S,"entries":E,"roomScore":R}.
std::string outcomeJson(const HeadlessOutcome& outcome);

}  // namespace zem
