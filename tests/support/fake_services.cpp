// The loop tests' stand-in for the rest of the game; see fake_services.h.
#include "tests/support/fake_services.h"

#include <algorithm>

#include "rules/room_step.h"
#include "world/restart_point.h"
#include "shell/room_commands.h"

namespace zem::testing {

std::vector<FakeRoom> FakeServices::rooms(int n) {
    std::vector<FakeRoom> result;
    for (int i = 1; i <= n; ++i) result.push_back({"Room " + std::to_string(i), 10 * i, {}});
    // Index 16 is room 17, so a list of 17 or more has one room with a 500-step solution; shorter
    // lists have none, and the size test keeps the index in range.
    if (n >= 17) result[16].solution.assign(500, 'L');
    return result;
}

bool FakeServices::openRoomFile(const std::string& name) {
    log.push_back("open " + name);
    // Noted before the lookup, so a failed open still shows which name was tried, while the room
    // list and name from the last successful open stay in place.
    openTried_ = name;
    const auto found = files.find(name);
    if (found == files.end()) return false;
    open_ = found->second;
    openName_ = name;
    return true;
}

void FakeServices::readRoomRecord(int room) {
    log.push_back("read " + std::to_string(room));
    // Room numbers start at 1. A number outside the list, 0 included, makes at() throw before
    // recordIndex changes.
    recordInMemory = open_.at(static_cast<std::size_t>(room - 1));
    recordIndex = room;
}

void FakeServices::setUpRoom() {
    log.push_back("setup");
    world_.game.bonus = recordInMemory.bonus;
    // One player object, standing on cell (1, 1).
    world_.objects.objectCount = 1;
    world_.objects[1].bounds = Rect{0, 0, 12, 12};
    attemptSteps = 0;
}

void FakeServices::chooseNextRoom() { zem::chooseNextRoom(world_.game, roomCount()); }

bool FakeServices::startReplay() {
    // Without a stored solution nothing changes: no log line, and an existing restart point stays.
    if (recordInMemory.solution.empty()) return false;
    replay_ = recordInMemory.solution;
    replayAt_ = 0;
    replaying_ = true;
    restartPoint = false;
    log.push_back("replay");
    return true;
}

void FakeServices::startRecording() {
    recording_ = true;
    recorded_.clear();
    restartPoint = false;
    log.push_back("record");
}

std::string FakeServices::recordedStepsText() const {
    std::string text;
    // Gives one character per step, so the text is as long as the recording: 'L' stays 'L', while
    // 0 or a space becomes 'N'.
    for (std::int32_t command : recorded_) text += command > ' ' && command < 127 ? static_cast<char>(command) : 'N';
    return text;
}

std::string FakeServices::finishRecording(bool save) {
    const bool store = save && !recorded_.empty();
    if (store) {
        recordInMemory.solution = recorded_;
        // Written to the open list as well as the record in memory, so a later readRoomRecord of
        // this room returns the new solution.
        open_.at(static_cast<std::size_t>(recordIndex - 1)).solution = recorded_;
        log.push_back("store " + std::to_string(recordIndex));
    }
    recorded_.clear();
    recording_ = false;
    return store ? recordingWarning : std::string();
}

void FakeServices::takeRestartPoint() {
    restartPoint = true;
    ++restartPointsTaken;
    if (realRules) zem::takeRestartPoint(world_);
}

void FakeServices::takeResumeRestartPoint() {
    takeRestartPoint();
    if (history) history->restartPointTaken(world_);
}

bool FakeServices::restoreRestartPoint() {
    // Remembered for the next beginRewind, which uses it to choose between continuing from a
    // restored point and starting afresh, then resets it.
    restored_ = restartPoint;
    if (!restartPoint) return false;
    // A restart point serves once; a second restore without a new take returns false.
    restartPoint = false;
    log.push_back("restore");
    if (realRules) zem::restoreRestartPoint(world_);
    return true;
}

void FakeServices::beginRewind(bool on, std::int64_t clockMs) {
    log.push_back(on ? "rewind on" : "rewind off");
    rewindPosition = 0;
    if (realRules) {
        if (!history) history = std::make_unique<RewindHistory>(RewindLimits{8, 64});
        if (!on) {
            history->clear();
        } else if (restored_) {
            history->restored(world_, clockMs);
        } else {
            history->begin(world_, clockMs);
        }
    }
    restored_ = false;
}

void FakeServices::noteStep(const RewindEntry& input) {
    rewindLog.push_back(input);
    ++rewindPosition;
    if (history) history->record(world_, input);
}

int FakeServices::rewind(int steps) {
    // Without a history the count is capped at the steps noted so far: asking for 8 at position 5
    // gives 5.
    const int gone = history ? history->rewind(world_, steps) : std::min(steps, rewindPosition);
    rewindPosition -= gone;
    log.push_back("rewind " + std::to_string(gone));
    return gone;
}

void FakeServices::rewindResumed() {
    log.push_back("resume");
    if (onResume) onResume();
    if (history) {
        resumedAt.push_back(history->position());
        history->restartPointAfterRewind(world_);
        // The history may leave the world with or without a valid point, so the flag is copied
        // from the world afterwards.
        restartPoint = world_.restartPoint.valid;
    }
}

void FakeServices::drawRoom() { log.push_back("draw"); }

void FakeServices::showHint(const HintTrail& trail) {
    log.push_back("hint " + std::to_string(trail.count));
    hintShown = trail;
}

void FakeServices::clearHint() {
    if (!hintShown.empty()) log.push_back("hint cleared");
    hintShown.clear();
}

void FakeServices::enterTopScore(std::int32_t score, int completed) {
    log.push_back("top score " + std::to_string(score) + " " + std::to_string(completed));
    dueAtTopScore.push_back(world_.game.topScoreCheckDue);
}

void FakeServices::runStep(StepInput& input) {
    ++attemptSteps;
    if (!world_.game.demoMode) dueInPlay.push_back(world_.game.topScoreCheckDue);
    if (realRules) {
        // The real rules take over the whole step; the rules hook and the replay and recording
        // below are bypassed.
        commands.push_back(runRoomStep(world_, input));
        return;
    }
    if (rules) rules(world_, attemptSteps);
    input.waitForStep();
    input.readInput();
    GameState& game = world_.game;
    // A stop during input ends the step before a replay command is used up or anything is
    // recorded.
    if (game.stopRoom) return;
    std::int32_t command = game.heldKey;
    if (replaying_) {
        if (replayAt_ < replay_.size()) {
            command = replay_[replayAt_++];
        } else {
            // The replay ends on the step after its last command: with three stored, steps 1 to 3
            // use them and step 4 falls back to the held key.
            replaying_ = false;
        }
    }
    if (recording_) recorded_.push_back(command);
    commands.push_back(command);
    if (command == 'Q' || (command >= 'p' && command <= 't')) input.commandKey(command);
}

}  // namespace zem::testing
