// The recorder's step-by-step part: filtering the player's command at each
// at-rest step, recording it or replacing it by the stored one.
#include "world/solution_recorder.h"

#include <algorithm>

#include "world/restart_point.h"
#include "world/world.h"

namespace zem {

namespace {

// Recording and replaying start from entry 1 with randomSeed 1 and no
// restart point, so the rules repeat exactly.
void startFromEntryOne(World& w) {
    w.recorder.stepPosition = 1;
    w.rules.randomSeed = 1;
    dropRestartPoint(w);
}

}  // namespace

bool isReplaying(const World& w) { return w.recorder.replaying; }

bool isRecording(const World& w) { return w.recorder.recording; }

void resetSolutionState(World& w) {
    SolutionRecorder& s = w.recorder;
    s.replaying = false;
    s.recording = false;
    s.stepCount = 0;
    s.packedLength = 0;
}

std::int32_t replayCommandOf(std::uint8_t stored) {
    switch (stored) {
        case '#': return 0;
        case '0': return ' ';
        case '2': case '5': case 'j': return 'J';
        case '4': case 'h': return 'H';
        case '6': case 'l': return 'L';
        case '8': case 'k': return 'K';
        default: return stored;
    }
}

std::int32_t filterStep(World& w, std::int32_t command) {
    SolutionRecorder& s = w.recorder;
    if (s.replaying) {
        const std::int32_t stored = nextReplayStep(w);
        command = stored == kEndOfReplay ? kEndOfReplay : replayCommandOf(static_cast<std::uint8_t>(stored));
    }
    if (s.recording) recordStep(w, static_cast<std::uint8_t>(command));
    return command;
}

void recordStep(World& w, std::uint8_t code) {
    SolutionRecorder& s = w.recorder;
    if (s.stepPosition > kSolutionSteps) {
        w.game.solved = true;  // the room ends; the first 10000 entries are offered for saving
        return;
    }
    s.stepBuffer[static_cast<std::size_t>(s.stepPosition - 1)] = code;
    s.stepPosition += 1;
}

std::int32_t nextReplayStep(World& w) {
    SolutionRecorder& s = w.recorder;
    if (s.stepCount < s.stepPosition) {
        stopReplay(w);
        return kEndOfReplay;
    }
    // stepCount never exceeds the buffer, so neither does stepPosition here.
    const std::uint8_t code = s.stepBuffer[static_cast<std::size_t>(s.stepPosition - 1)];
    s.stepPosition += 1;
    return code;
}

bool startReplaySteps(World& w, const std::uint8_t* steps, std::int32_t count) {
    if (count <= 0) return false;
    if (count > kSolutionSteps) count = kSolutionSteps;
    SolutionRecorder& s = w.recorder;
    std::copy_n(steps, count, s.stepBuffer.begin());
    replayStepBuffer(w, count);
    return true;
}

void replayStepBuffer(World& w, std::int32_t count) {
    SolutionRecorder& s = w.recorder;
    s.stepCount = count;
    s.replaying = true;
    s.recording = false;
    startFromEntryOne(w);
}

void stopReplay(World& w) {
    SolutionRecorder& s = w.recorder;
    if (!s.replaying) return;
    s.replaying = false;
    s.stepCount = 0;
    s.stepPosition = 1;
}

void startRecording(World& w) {
    w.recorder.recording = true;
    startFromEntryOne(w);
}

std::int32_t recordedSteps(const World& w) { return w.recorder.stepPosition - 1; }

SolvedEnding endOfRoomSolved(World& w) {
    if (w.recorder.recording) return SolvedEnding::recordingEnded;
    if (w.recorder.replaying) {
        stopReplay(w);
        return SolvedEnding::replayEnded;
    }
    return SolvedEnding::credit;
}

}  // namespace zem
