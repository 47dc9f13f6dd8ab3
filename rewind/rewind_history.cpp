// The rewind history's rings, the silent replay of logged steps, and the
// restart point after a rewind; see rewind_history.h.
#include "rewind/rewind_history.h"

#include <algorithm>

#include "rules/room_step.h"
#include "world/restart_point.h"
#include "rewind/rewind_drawing.h"

namespace zem {

namespace {

// Feeds a logged step's input back to the room step. Speed keys and Quit
// did their work outside the room the first time; the speed comes back
// from the log, and Quit never has a step after it.
class LoggedInput final : public StepInput {
public:
    LoggedInput(World& w, const RewindEntry& e) : w_(w), e_(e) {}

    void waitForStep() override {}
    void readInput() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = e_.heldKey;
        if ((e_.flags & RewindEntry::kInputCut) != 0) w_.game.stopRoom = true;
    }
    std::int64_t nowMs() const override { return e_.clockMs; }
    std::int32_t mouseDirection() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = e_.mouseKey;
        return e_.mouseKey;
    }
    void commandKey(std::int32_t) override {}

private:
    World& w_;
    const RewindEntry& e_;
};

void save(const World& w, std::int32_t position, std::int64_t clockMs, RewindSnapshot& s) {
    s.position = position;
    s.clockMs = clockMs;
    s.objects = w.objects;
    s.field = w.field;
    s.room = w.game.roomPlay();
    s.rules = w.rules;
    s.input = w.game.input();
    s.stepDelay = w.game.stepDelay;
    const SolutionRecorder& r = w.recorder;
    s.stepPosition = r.stepPosition;
    s.stepCount = r.stepCount;
    s.replaying = r.replaying;
    // A restore rewrites the entries after its restart point; a rewind
    // back over it needs the ones it overwrote.
    s.recordedCount = r.recording ? std::clamp(r.stepPosition - 1, 0, kSolutionSteps) : 0;
    std::copy_n(r.stepBuffer.begin(), s.recordedCount, s.recorded.begin());
}

void load(const RewindSnapshot& s, World& w) {
    w.objects = s.objects;
    w.field = s.field;
    w.game.roomPlay() = s.room;
    w.rules = s.rules;
    w.game.input() = s.input;
    w.game.stepDelay = s.stepDelay;
    w.game.stopRoom = false;
    SolutionRecorder& r = w.recorder;
    r.stepPosition = s.stepPosition;
    r.stepCount = s.stepCount;
    r.replaying = s.replaying;
    // The recording flag belongs to the menu's check mark and stays.
    if (r.recording) std::copy_n(s.recorded.begin(), s.recordedCount, r.stepBuffer.begin());
}

}  // namespace

RewindHistory::RewindHistory(RewindLimits limits)
    : limits_{std::max(limits.interval, 1), std::max(limits.snapshots, 2)},
      snapshots_(new RewindSnapshot[static_cast<std::size_t>(limits_.snapshots)]),
      logSize_(static_cast<std::size_t>(limits_.interval) * static_cast<std::size_t>(limits_.snapshots)) {
    log_.reset(new RewindEntry[logSize_]);
    marks_.reset(new RewindRestartMark[kRestartMarks]);
}

std::size_t RewindHistory::bytesFor(RewindLimits limits) {
    const auto snapshots = static_cast<std::size_t>(std::max(limits.snapshots, 2));
    const auto interval = static_cast<std::size_t>(std::max(limits.interval, 1));
    return sizeof(RewindHistory) + snapshots * sizeof(RewindSnapshot) + snapshots * interval * sizeof(RewindEntry) +
           kRestartMarks * sizeof(RewindRestartMark);
}

void RewindHistory::clear() {
    first_ = 0;
    count_ = 0;
    position_ = 0;
    firstMark_ = 0;
    markCount_ = 0;
}

void RewindHistory::mark(const World& w, int position) {
    if (!w.restartPoint.valid) return;
    if (markCount_ == kRestartMarks) {
        firstMark_ = (firstMark_ + 1) % kRestartMarks;
        --markCount_;
    }
    RewindRestartMark& m = marks_[static_cast<std::size_t>((firstMark_ + markCount_) % kRestartMarks)];
    ++markCount_;
    m.position = position;
    m.point = w.restartPoint;
}

void RewindHistory::restartPointTaken(const World& w) {
    // Taken in the input phase of the step after position_: the state has
    // already moved on from position_, so only a rewind to that step or
    // later lies after it.
    if (!empty()) mark(w, position_ + 1);
}

void RewindHistory::push(const World& w, std::int64_t clockMs) {
    if (count_ == limits_.snapshots) {
        first_ = (first_ + 1) % limits_.snapshots;  // the oldest drops out of reach
        --count_;
    }
    ++count_;
    save(w, position_, clockMs, snapshot(count_ - 1));
}

void RewindHistory::begin(const World& w, std::int64_t clockMs) {
    clear();
    push(w, clockMs);
    mark(w, position_);
}

void RewindHistory::restored(const World& w, std::int64_t clockMs) {
    if (empty()) {
        begin(w, clockMs);
        return;
    }
    ++position_;
    RewindEntry& e = log_[slot(position_)];
    e = RewindEntry{};
    e.clockMs = clockMs;
    e.stepDelay = static_cast<std::int16_t>(w.game.stepDelay);
    e.flags = RewindEntry::kRestored;
    // Never replayed: its snapshot is the only way to it.
    push(w, clockMs);
    mark(w, position_);
}

void RewindHistory::record(const World& w, const RewindEntry& input) {
    if (empty()) return;
    ++position_;
    log_[slot(position_)] = input;
    if (position_ - snapshot(count_ - 1).position >= limits_.interval) push(w, input.clockMs);
}

int RewindHistory::earliest() const { return empty() ? -1 : snapshot(0).position; }

int RewindHistory::stepBack(int from) const {
    const int lowest = earliest();
    if (empty() || from <= lowest) return -1;
    const int back = (entryAt(from).flags & RewindEntry::kRestored) != 0 ? from - 2 : from - 1;
    return back >= lowest ? back : -1;
}

std::int64_t RewindHistory::clockAt(int p) const {
    for (int k = count_ - 1; k >= 0; --k) {
        if (snapshot(k).position == p) return snapshot(k).clockMs;
        if (snapshot(k).position < p) break;
    }
    return entryAt(p).clockMs;
}

void RewindHistory::restoreTo(World& w, int p) {
    if (empty() || p < earliest() || p > position_) return;
    int k = count_ - 1;
    while (snapshot(k).position > p) --k;
    const RewindSnapshot& from = snapshot(k);
    load(from, w);
    if (from.position == p) return;

    RoomHost* const host = w.host;
    const bool mouseControl = w.game.mouseControl;
    w.host = &World::silentHost();
    for (int q = from.position + 1; q <= p; ++q) {
        const RewindEntry& e = entryAt(q);
        // A restore always has a snapshot of its own, so none lies on the way.
        w.game.mouseControl = (e.flags & RewindEntry::kMouseAsked) != 0;
        LoggedInput input(w, e);
        runRoomStep(w, input);
        w.game.stopRoom = false;
        w.game.stepDelay = e.stepDelay;
    }
    w.game.mouseControl = mouseControl;
    w.host = host;
}

void RewindHistory::truncate(int p) {
    if (empty() || p >= position_) return;
    while (count_ > 1 && snapshot(count_ - 1).position > p) --count_;
    position_ = std::max(p, snapshot(0).position);
    const auto lastMark = [this] {
        return marks_[static_cast<std::size_t>((firstMark_ + markCount_ - 1) % kRestartMarks)].position;
    };
    while (markCount_ > 0 && lastMark() > position_) --markCount_;
}

int RewindHistory::rewind(World& w, int steps, const RoomData* room) {
    int target = position_;
    for (int n = 0; n < steps; ++n) {
        const int back = stepBack(target);
        if (back < 0) break;
        target = back;
    }
    if (target == position_) return 0;
    const int gone = position_ - target;
    before_ = w.field;
    restoreTo(w, target);
    truncate(target);
    redrawAfterRewind(w, before_, room);
    return gone;
}

void RewindHistory::restartPointAfterRewind(World& w) const {
    // truncate has dropped every mark past the position gone back to.
    if (markCount_ == 0) {
        dropRestartPoint(w);
        return;
    }
    w.restartPoint = marks_[static_cast<std::size_t>((firstMark_ + markCount_ - 1) % kRestartMarks)].point;
}

}  // namespace zem
