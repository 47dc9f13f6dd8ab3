// The headless room player and its JSON trace.
#include "rules/headless_player.h"

#include <string>
#include <string_view>
#include <vector>

#include "playfield/kinds.h"
#include "world/room_setup.h"
#include "rules/room_step.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"
#include "world/room_host.h"
#include "world/speed_delay.h"
#include "world/world.h"

namespace zem {

namespace {

// Keeps the sounds of the current step for the trace; passes drawing on to
// the optional drawing host.
class TraceHost final : public RoomHost {
public:
    // The rule text points at a string literal from the play methods below, so an entry owns
    // nothing and is cheap to copy.
    struct Sound {
        const char* rule;
        int n;
    };
    // Grows as a step runs; playHeadless empties it before each step, so a trace line holds one
    // step's sounds in the order they were asked for, and none from the set-up.
    std::vector<Sound> sounds;

    // With no drawing host the reference binds to the silent one, so the forwarding methods need
    // no null test.
    explicit TraceHost(RoomHost* drawing) : d_(drawing ? *drawing : World::silentHost()) {}

    // Sounds end here: the drawing host is never told of them.
    void playSound(int n) override { sounds.push_back({"play", n}); }
    void playSoundSoft(int n) override { sounds.push_back({"soft", n}); }
    void playStepSound(int n) override { sounds.push_back({"step", n}); }

    void updateStatusLine(std::int32_t score, std::int32_t spades) override { d_.updateStatusLine(score, spades); }
    void drawBackground(int pattern) override { d_.drawBackground(pattern); }
    void drawStone(int code, int column, int row) override { d_.drawStone(code, column, row); }
    void restoreBackground(const Rect& rect) override { d_.restoreBackground(rect); }
    void composeAll() override { d_.composeAll(); }
    void eraseArea(const Rect& rect) override { d_.eraseArea(rect); }
    void drawFrame(int kind, int sheetRow, int frame, const Rect& bounds) override {
        d_.drawFrame(kind, sheetRow, frame, bounds);
    }
    void drawStunned(const Rect& bounds, int stepsLeft) override { d_.drawStunned(bounds, stepsLeft); }
    void presentAll() override { d_.presentAll(); }
    void presentArea(const Rect& rect) override { d_.presentArea(rect); }

private:
    RoomHost& d_;
};

// No keys and no mouse; the clock moves on by the step delay at every wait.
class HeadlessInput final : public StepInput {
public:
    explicit HeadlessInput(World& w) : w_(w) {}
    // Game time in milliseconds, moved on only by waitForStep, so a play doesn't depend on how
    // fast the machine runs.
    std::int64_t clock = 50;

    void waitForStep() override { clock += w_.game.stepDelay; }
    void readInput() override {
        // Must come before the key is cleared, or the key held in the step before would be lost.
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = 0;
    }
    std::int64_t nowMs() const override { return clock; }
    std::int32_t mouseDirection() override { return 0; }
    void commandKey(std::int32_t key) override {
        // Setting stopRoom ends the loop in playHeadless; unless the room is also solved or
        // aborted, the result is then unsolved.
        if (key == 'Q') {  // the game ends
            w_.game.outcome = kOutcomeQuit;
            w_.game.stopRoom = true;
            w_.game.stopWaiting = true;
        } else if (key >= 'p' && key <= 't') {
            // The keys p to t become speeds 1 to 5: 'r' gives 'r' - 'p' + 1 = 3. The new delay
            // counts from the next wait.
            w_.game.stepDelay = speedDelay(key - 'p' + 1);
        }
    }

private:
    World& w_;
};

std::string commandNotation(std::int32_t command) {
    if (command == 0) return "";
    if (command == ' ') return "T";
    return std::string(1, static_cast<char>(command));
}

// ,"key":value -- every number after an object's first field.
void appendNumber(std::string& out, const char* key, long long value) {
    // The leading comma means that a field must already stand before this one in the object.
    out += ",\"";
    out += key;
    out += "\":";
    out += std::to_string(value);
}

// ,"key":"text"
void appendText(std::string& out, const char* key, std::string_view text) {
    out += ",\"";
    out += key;
    out += "\":\"";
    // The text goes in unescaped, so it must hold no quote or backslash.
    out += text;
    out += '"';
}

std::string traceLine(const World& w, int step, std::int32_t command, const TraceHost& host) {
    std::string line = "{\"step\":" + std::to_string(step);
    appendText(line, "cmd", commandNotation(command));
    line += ",\"objects\":[";
    bool first = true;
    // Slots count from 1. Removed objects are skipped without renumbering, so "i" stays an
    // object's table index and may show gaps.
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        // A flag rather than i > 1, because slot 1 itself may be removed.
        if (!first) line += ',';
        first = false;
        line += "{\"i\":" + std::to_string(i);
        appendText(line, "kind",
                   o.kind >= 1 && o.kind <= kKindCount ? w.kinds[static_cast<std::size_t>(o.kind)].name : "?");
        appendNumber(line, "col", o.column);
        appendNumber(line, "row", o.row);
        appendNumber(line, "sx", o.subX);
        appendNumber(line, "sy", o.subY);
        appendNumber(line, "dir", o.direction);
        appendNumber(line, "state", o.state);
        appendNumber(line, "frame", o.frame);
        line += '}';
    }
    line += "],\"sounds\":[";
    for (std::size_t k = 0; k < host.sounds.size(); ++k) {
        if (k > 0) line += ',';
        line += "{\"rule\":\"";
        line += host.sounds[k].rule;
        line += '"';
        appendNumber(line, "n", host.sounds[k].n);
        line += '}';
    }
    line += ']';
    appendNumber(line, "roomScore", w.game.roomScore);
    appendNumber(line, "carried", w.game.carriedCount);
    line += '}';
    return line;
}

}  // namespace

std::string_view resultName(HeadlessResult result) {
    switch (result) {
        case HeadlessResult::solved: return "solved";
        case HeadlessResult::lost: return "lost";
        default: return "unsolved";
    }
}

std::string outcomeJson(const HeadlessOutcome& outcome) {
    std::string out = "{\"result\":\"";
    out += resultName(outcome.result);
    out += '"';
    appendNumber(out, "steps", outcome.steps);
    appendNumber(out, "entries", outcome.entries);
    appendNumber(out, "roomScore", outcome.roomScore);
    out += '}';
    return out;
}

bool startHeadlessRoom(World& w, const RoomData& data, std::span<const std::uint8_t> steps, std::uint32_t seed) {
    GameState& g = w.game;
    g.stepDelay = 50;
    g.lastActionTime = 0;  // the clock at program start
    g.roomScore = 0;
    g.solved = g.roomAborted = g.stopRoom = false;
    g.carriedCount = 0;

    // As Show Solution: the replay starts (it sets seed 1), then the room is set up afresh.
    const bool replaying = startReplaySteps(w, steps.data(), static_cast<std::int32_t>(steps.size()));
    // After startReplaySteps, which would otherwise overwrite the caller's seed.
    w.rules.randomSeed = seed;
    w.objects.objectCount = 0;
    setUpRoom(w, data);
    drawWholeRoom(w);
    // Last, so that the restart point holds the room fully set up.
    takeRestartPoint(w);
    return replaying;
}

// Runs the room step by step until it is solved, aborted or stopped, maxSteps is reached, or the
// entries have been used up for long enough. The world keeps its final state; only its host is put
// back and the replay stopped.
HeadlessOutcome playHeadless(World& w, const RoomData& data, std::span<const std::uint8_t> steps,
                             const HeadlessOptions& options) {
    TraceHost host(options.drawing);
    RoomHost* const previousHost = w.host;
    // Set before the room starts, so that the set-up is drawn through it too.
    w.host = &host;
    HeadlessInput input(w);
    GameState& g = w.game;
    const bool replaying = startHeadlessRoom(w, data, steps, options.seed);

    const int stored = replaying ? w.recorder.stepCount : 0;
    // Step 0 is the room before any step; the answer is ignored here, as there is nothing to go
    // back to.
    if (options.afterStep) options.afterStep(w, 0, input.clock);
    HeadlessOutcome outcome;
    // -1 while entries remain. Without a replay it is 1, as if they had run out in the first step.
    int ranOutAt = replaying ? -1 : 1;  // the step in which the entries ran out
    while (!g.solved && !g.roomAborted && !g.stopRoom && outcome.steps < options.maxSteps) {
        host.sounds.clear();
        const std::int32_t command = runRoomStep(w, input);
        ++outcome.steps;
        if (ranOutAt < 0 && !w.recorder.replaying) ranOutAt = outcome.steps;  // every entry was taken
        if (options.trace) options.trace(traceLine(w, outcome.steps, command, host));
        if (options.observe) options.observe(w);
        // The step in which they ran out counts as the first: if that is step 40 and the limit
        // were 5, play ends after step 44. This comes before the rewind call, so the last step is
        // never rewound.
        if (ranOutAt >= 0 && outcome.steps - ranOutAt + 1 >= kStepsAfterEntries) break;
        // Also asked after a step that ended the room; the loop condition is tested afterwards, on
        // the state the call leaves, so a rewind can bring the play back to life.
        const int back = options.afterStep ? options.afterStep(w, outcome.steps, input.clock) : -1;
        if (back < 0) continue;
        if (options.trace) {
            options.trace("{\"rewind\":{\"from\":" + std::to_string(outcome.steps) + ",\"to\":" +
                          std::to_string(back) + "}}");
        }
        // The count goes back with the room, so maxSteps bounds the position reached rather than
        // the steps run, and step numbers can repeat in the trace.
        outcome.steps = back;
        // Run out in step 40 and back to 30: entries are left again, so the watch restarts. Back
        // to 40 keeps it, as step 40 still stands.
        if (ranOutAt > back) ranOutAt = -1;
    }
    // Read before stopReplay ends the replay. With entries left, stepPosition is the next one,
    // counted from 1, so 4 means that 3 were taken.
    outcome.entries = ranOutAt >= 0 || !replaying ? stored : w.recorder.stepPosition - 1;
    // Solved wins when both flags are set; a stop or a reached limit alone counts as unsolved.
    outcome.result = g.solved ? HeadlessResult::solved : g.roomAborted ? HeadlessResult::lost : HeadlessResult::unsolved;
    outcome.roomScore = g.roomScore;
    stopReplay(w);
    // The trace host is a local, so the world must not keep pointing at it.
    w.host = previousHost;
    return outcome;
}

}  // namespace zem
