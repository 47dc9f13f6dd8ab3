// The engine behind the loops; see game_runtime.h.
#include "shell/game_runtime.h"

#include <filesystem>

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "playfield/room_file_check.h"
#include "world/room_setup.h"
#include "playfield/room_source.h"
#include "playfield/room_source_file.h"
#include "rules/object_states.h"
#include "rules/room_step.h"
#include "shell/room_commands.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"

namespace zem {

// Gives the game loops one object through which to open room files, set up and step rooms, record
// and replay solutions, and rewind. Much of it forwards to free functions working on the shared
// World, while the room file, the current record and the rewind history are held here. A room file
// is opened first; readRoomRecord then fills record_ and data_, which setUpRoom, startReplay and
// finishRecording use. A restored restart point is remembered until the next beginRewind, which
// chooses how the history goes on.
GameRuntime::GameRuntime(World& world, RuntimeScreen& screen)
    : world_(world), screen_(screen), history_(std::make_unique<RewindHistory>()) {
    // Start-up: no recording, no replay, no restart point held.
    resetSolutionState(world_);
    zem::dropRestartPoint(world_);
}

// The screen builds its tables from the kinds, so the kind table has to be filled first.
void GameRuntime::buildTables() {
    buildKindTable(world_.kinds);
    screen_.buildTables(world_.kinds);
}

// False with an empty problem_ means the file was not found; otherwise problem_ says why it could
// not be opened. The room list and messages of the file before are cleared first, so none of them
// can be taken for the new one's.
bool GameRuntime::openRoomFile(const std::string& name) {
    list_ = RoomList{};
    problem_.clear();
    openNotice_.clear();
    if (isRoomSourceName(name)) return openRoomSource(name);
    RoomFile::OpenError error;
    if (file_.open(name, RoomFile::Mode::ReadWrite, error)) return true;
    if (error.missing) return false;
    // A file that may be read but not written still plays; storing into it
    // then says why it cannot.
    if (file_.open(name, RoomFile::Mode::ReadOnly, error)) return true;
    // The reason comes from the second, read-only attempt, which reused error.
    problem_ = error.reason;
    return false;
}

// A source that builds is played and also kept in built_. If it fails later under the same name,
// the kept rooms are played with a notice; if it fails under another name, nothing is opened.
bool GameRuntime::openRoomSource(const std::string& name) {
    // A source is built afresh at every session, so a designer's edit to its
    // text is played from the next session on.
    std::vector<RoomRecord> records;
    std::string message;
    if (loadRoomSource(name, records, message)) {
        builtPath_ = name;
        // Copied before the next line moves records away.
        built_ = records;
        file_.openInMemory(name, std::move(records));
        return true;
    }
    // built_ holds the rooms of builtPath_ alone, so it cannot stand in for another source.
    if (builtPath_ != name) {
        // A missing source is "not found", as a missing room file is.
        if (std::filesystem::exists(name)) problem_ = message;
        return false;
    }
    openNotice_ = message + "\nThe rooms are played as they were last built.";
    file_.openInMemory(name, built_);
    return true;
}

// Empty for a file not held in memory, even a read-only one; finishRecording reports that case
// when it tries to store.
std::string GameRuntime::writeRefusal() const {
    return file_.inMemory() ? roomSourceWriteRefusal(file_.path()) : std::string();
}

std::string GameRuntime::roomName(int room) const {
    // Rooms count from 1 and names from 0: room 1 is names[0], and a number outside the list gives
    // "".
    if (room < 1 || room > list_.roomCount()) return std::string();
    return list_.names[static_cast<std::size_t>(room - 1)];
}

std::string GameRuntime::unplayedPart() const {
    std::string text;
    if (list_.ignoredRecords > 0) {
        text = "Only the first " + std::to_string(kMaxPlayableRooms) + " rooms are played; the other " +
               std::to_string(list_.ignoredRecords) + " are left out.";
    }
    if (list_.trailingBytes > 0) {
        // Both parts can apply at once; the space then separates the two sentences.
        if (!text.empty()) text += " ";
        text += "The last " + std::to_string(list_.trailingBytes) + " bytes are not a whole room and are left out.";
    }
    return text;
}

std::string GameRuntime::brokenRoom() const {
    // Checks only the rooms that are played, and the result is "" when none of them is broken.
    const BrokenRoom broken = firstBrokenRoom(file_, roomCount());
    const std::string room = "File " + file_.path() + ": room " + std::to_string(broken.room);
    switch (broken.why) {
        case BrokenRoom::Why::checkValue: return room + " is damaged (its check value does not match)";
        case BrokenRoom::Why::tooManyObjects: return room + " holds more than 100 moving objects";
        case BrokenRoom::Why::none: break;
    }
    return std::string();
}

void GameRuntime::readRoomRecord(int room) { zem::readRoomRecord(file_, room, record_, data_); }

void GameRuntime::setUpRoom() { zem::setUpRoom(world_, data_); }

void GameRuntime::chooseNextRoom() { zem::chooseNextRoom(world_.game, roomCount()); }

bool GameRuntime::startReplay() { return zem::startReplay(world_, record_); }

void GameRuntime::stopReplay() { zem::stopReplay(world_); }

void GameRuntime::startRecording() { zem::startRecording(world_); }

int GameRuntime::recordedSteps() const { return zem::recordedSteps(world_); }

std::string GameRuntime::recordedStepsText() const {
    // Only the first count bytes belong to the recording, one byte per step; the rest of the
    // buffer must not reach the text.
    const auto count = static_cast<std::size_t>(zem::recordedSteps(world_));
    return formatSteps(std::span<const std::uint8_t>(world_.recorder.stepBuffer).first(count));
}

// Returns a warning for the player, or "" when there is nothing to report. A failed write does not
// undo the recording: the solution stays usable in this run.
std::string GameRuntime::finishRecording(bool save) {
    // The solution belongs to the room in memory, which is not always
    // roomNumber: a command may already have moved that on.
    if (zem::finishRecording(world_, save, record_) && world_.game.roomInMemory >= 1) {
        if (!file_.writable()) {
            return "The room file " + file_.path() + " is read-only: the solution is kept for this run but not stored.";
        }
        // Records in the file count from 0, so room 5 is written to record 4.
        const std::string failure = file_.writeRecord(world_.game.roomInMemory - 1, record_);
        if (!failure.empty()) return failure + " The solution is kept for this run but not stored.";
    }
    return {};
}

void GameRuntime::takeRestartPoint() { zem::takeRestartPoint(world_); }

// The restart point has to be in place before the history is told of it.
void GameRuntime::takeResumeRestartPoint() {
    zem::takeRestartPoint(world_);
    history_->restartPointTaken(world_);
}

bool GameRuntime::restoreRestartPoint() {
    restoredSinceAttempt_ = zem::restoreRestartPoint(world_);
    return restoredSinceAttempt_;
}

void GameRuntime::dropRestartPoint() { zem::dropRestartPoint(world_); }

void GameRuntime::runStep(StepInput& input) { runRoomStep(world_, input); }

// With rewind off the history is emptied. With it on, an attempt that follows a restored restart
// point continues through restored(), and any other starts through begin().
void GameRuntime::beginRewind(bool on, std::int64_t clockMs) {
    if (!on) {
        history_->clear();
    } else if (restoredSinceAttempt_) {
        history_->restored(world_, clockMs);
    } else {
        history_->begin(world_, clockMs);
    }
    // Cleared on every path, so one restore affects one attempt only.
    restoredSinceAttempt_ = false;
}

void GameRuntime::rewindResumed() {
    history_->restartPointAfterRewind(world_);
    updateStatusLine(world_);
}

void GameRuntime::showHint(const HintTrail& trail) {
    updateStatusLine(world_);
    screen_.showHint(trail);
}

void GameRuntime::drawRoom() { drawWholeRoom(world_); }

void GameRuntime::updateStatus() { updateStatusLine(world_); }

void GameRuntime::blinkPlayer(bool show) {
    // Without objects there is no player entry whose bounds could be read.
    if (world_.objects.objectCount <= 0) return;
    screen_.blinkPlayer(show, world_.objects[world_.objects.playerIndex()].bounds);
}

void GameRuntime::enterTopScore(std::int32_t score, int completedRooms) {
    // The hook is optional; while it is unset a finished game is not offered to the table from
    // here.
    if (topScoreCheck) topScoreCheck(score, completedRooms);
}

}  // namespace zem
