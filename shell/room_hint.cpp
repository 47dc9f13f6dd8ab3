// The room loop's hint: Control > Hint pauses the room, the search runs on
// the room as it stands while the window stays alive, and its answer is
// shown: the next moves drawn over the room until the player moves (50
// points, as an abort costs), or a box that says the room can no longer be
// won from here (free). When a few seconds found neither, the player may
// let it look on, for the time a proof can take.
#include "shell/room_loop.h"

#include "shell/room_commands.h"

namespace zem {

namespace {

constexpr std::int64_t kHintPollUs = 10000;  // how often the wait looks whether the search is done

}  // namespace

RoomLoop::PlayerSpot RoomLoop::playerSpot() const {
    const ObjectTable& objects = world_.objects;
    if (objects.objectCount <= 0) return {};
    const MovingObject& p = objects[objects.playerIndex()];
    return {p.column, p.row, p.subX, p.subY, p.direction, world_.game.carriedCount};
}

void RoomLoop::pauseForHint() {
    // After a step; the step that asked has run whole.
    GameState& game = world_.game;
    if (game.solved || game.roomAborted || game.stopRoom) return;
    clearHintIfMoved();
    if (!game.hintRequested) return;
    if (!hintsOn_) {
        game.hintRequested = false;
        return;
    }
    // A pause, as a click makes: the hint is looked for and shown in it,
    // and play goes on from the state it shows.
    waitForStart();
    if (!game.stopRoom && !playerDying()) services_.takeRestartPoint();
}

bool RoomLoop::lookForHint(bool deep, HintAnswer& answer) {
    GameState& game = world_.game;
    platform_.setBusyCursor(true);
    hintSearch_->start(world_, deep);
    // The window stays alive meanwhile; a key, a click or a command ends
    // the wait, and the hint is not wanted any more.
    while (!hintSearch_->done() && !game.stopWaiting) {
        platform_.processMessages();
        if (game.stopWaiting || hintSearch_->done()) break;
        platform_.waitUntilUs(platform_.nowUs() + kHintPollUs);
    }
    platform_.setBusyCursor(false);
    game.hintRequested = false;  // asked again while looking: the same answer
    if (!hintSearch_->done() || game.stopWaiting) {
        hintSearch_->cancel();
        return false;
    }
    answer = hintSearch_->take();
    return true;
}

void RoomLoop::giveHint() {
    GameState& game = world_.game;
    game.hintRequested = false;
    if (!hintsOn_ || world_.objects.objectCount <= 0) return;
    // A move pressed but not made yet is forgotten: the hint is the play
    // from here, and the player's next key starts it.
    game.stepCommand = 0;
    clearHint();
    HintAnswer answer;
    if (!lookForHint(false, answer)) return;
    if (answer.verdict == HintVerdict::notFound) {
        // Proving a room lost may take much longer than a hint: the player
        // chooses whether to wait for it.
        const bool longer = platform_.askYesNo(
            "Hint",
            "No hint was found in the time a hint may take.\r"
            "Look on for up to a minute? Proving that the room can no longer be won may take that long; "
            "a key or a click stops the search.",
            DefaultAnswer::No);
        if (!longer || !lookForHint(true, answer)) return;
    }
    switch (answer.verdict) {
        case HintVerdict::found:
            chargeRoomPenalty(game);
            services_.showHint(answer.trail);
            hintShown_ = true;
            hintSpot_ = playerSpot();
            // Asked between two cells, the player first ends its step; the
            // hint starts from the cell it comes to.
            hintSettling_ = hintSpot_.subX != 0 || hintSpot_.subY != 0;
            break;
        case HintVerdict::lost:
            platform_.messageBox("Hint",
                                 "This room can no longer be won from here.\r"
                                 "Rewind (Backspace) takes play back to where it still can be, "
                                 "and Game > Abort starts the room again.",
                                 MessageIcon::Information);
            break;
        case HintVerdict::notFound:
            platform_.messageBox("Hint", "Even the longer search found no way to win the room, nor proved it lost.",
                                 MessageIcon::Information);
            break;
    }
}

void RoomLoop::clearHintIfMoved() {
    if (!hintShown_) return;
    const PlayerSpot now = playerSpot();
    if (hintSettling_) {
        hintSpot_ = now;
        hintSettling_ = now.subX != 0 || now.subY != 0;
        return;
    }
    if (!(now == hintSpot_)) clearHint();
}

void RoomLoop::clearHint() {
    if (!hintShown_) return;
    hintShown_ = false;
    services_.clearHint();
}

void RoomLoop::endHints() {
    clearHint();
    hintsOn_ = false;
    world_.game.hintRequested = false;
    platform_.enableMenuItem(MenuItem::Hint, false);
}

}  // namespace zem
