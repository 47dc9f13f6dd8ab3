// One entry of a replay at a time, through the game's own step function.
#include "solver/entry_play.h"

#include "rules/headless_player.h"
#include "rules/room_step.h"
#include "world/world.h"
#include "world/solution_recorder.h"

namespace zem {

void EntryPlayer::Input::readInput() {
    GameState& g = w_.game;
    g.previousKey = g.heldKey;
    g.heldKey = 0;
    // runRoomStep returns before its input phase when stopRoom is set; the
    // phase itself then runs from play() with the chosen entry.
    if (w_.objects[w_.objects.playerIndex()].atCellBoundary()) g.stopRoom = true;
}

EntryPlayer::EntryPlayer() : w_(std::make_unique<World>()), input_(*w_) {}

EntryPlayer::~EntryPlayer() = default;

EntryEnd EntryPlayer::start(const RoomData& data, int& steps, std::uint32_t seed) {
    startHeadlessRoom(*w_, data, {}, seed);
    return runToRest(steps);
}

EntryEnd EntryPlayer::startFrom(const World& start, int& steps) {
    *w_ = start;
    w_->host = &World::silentHost();
    // Whatever the game was recording or replaying, the search's own
    // entries take over from here (play() sets the recorder for each).
    w_->recorder.recording = false;
    w_->recorder.replaying = false;
    w_->game.stopRoom = false;
    if (w_->game.solved) return EntryEnd::solved;
    if (w_->game.roomAborted) return EntryEnd::lost;
    return runToRest(steps);
}

void EntryPlayer::copyFrom(const EntryPlayer& other) { *w_ = *other.w_; }

EntryEnd EntryPlayer::play(std::uint8_t code, int& steps) {
    World& w = *w_;
    w.game.stopRoom = false;
    // The entry goes through the recorder's replay, exactly as a stored one:
    // the input phase takes it only because the Zembrilote stands in a cell.
    SolutionRecorder& r = w.recorder;
    r.stepBuffer[0] = code;
    r.stepCount = 1;
    r.stepPosition = 1;
    r.replaying = true;
    r.recording = false;
    handleStepCommand(w, input_);
    r.replaying = false;
    return runToRest(steps);
}

bool EntryPlayer::playerCanAct() const { return w_->objects[w_->objects.playerIndex()].state == 0; }

EntryEnd EntryPlayer::runToRest(int& steps) {
    World& w = *w_;
    GameState& g = w.game;
    for (int k = 0; k < kMaxStepsPerEntry; ++k) {
        g.stopRoom = false;
        runRoomStep(w, input_);
        ++steps;
        // As play: a room solved in a step counts before a death in it.
        if (g.solved) return EntryEnd::solved;
        if (g.roomAborted) return EntryEnd::lost;
        if (g.stopRoom) return EntryEnd::atRest;
    }
    return EntryEnd::stuck;
}

}  // namespace zem
