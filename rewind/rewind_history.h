// The rewind history of a room attempt: the input every step took, and a
// copy of the whole play state every few steps, kept in rings allocated
// once. Going back restores the nearest copy at or before the step wanted
// and plays the logged input on from there through the room step, silently;
// the rules are deterministic, so the state reached is exactly the one the
// room had then, recorder and random seed included.
//
// Positions count from the start of the history (0): one for every step,
// and one for every restore from the restart point, which joins the attempt
// that follows to the one before, so a rewind reaches back through it.
//
// It also keeps the restart points the room loop took (where an attempt
// began and where play resumed after a pause), so that after a rewind the
// restart point is the newest of them that lies before the moment gone
// back to: a rewind never makes a restart point of its own, which could be
// a moment no living player gets out of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "playfield/object_table.h"
#include "playfield/playfield.h"
#include "rewind/rewind_entry.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"
#include "world/world.h"

namespace zem {

// Snapshot spacing and ring size; the reach is about interval * snapshots steps.
struct RewindLimits {
    int interval = 32;
    int snapshots = 512;
};

// The play state of one position.
struct RewindSnapshot {
    std::int32_t position = -1;
    std::int64_t clockMs = 0;
    ObjectTable objects;
    Playfield field;
    RoomPlay room;
    RulesState rules;
    InputState input;
    std::int32_t stepDelay = 0;
    std::int32_t stepPosition = 1;
    std::int32_t stepCount = 0;
    bool replaying = false;
    std::int32_t recordedCount = 0;  // entries of a running recording held below
    std::array<std::uint8_t, kSolutionSteps> recorded{};
};

struct RoomData;

// A restart point the room loop took, and the first position at which the
// room's state had moved on past it.
struct RewindRestartMark {
    std::int32_t position = 0;
    RestartPoint point;
};

class RewindHistory {
public:
    explicit RewindHistory(RewindLimits limits = {});

    // Bytes the rings take for these limits (all of it allocated up front).
    static std::size_t bytesFor(RewindLimits limits);

    // No history: nothing to go back to.
    void clear();
    bool empty() const { return count_ == 0; }

    // Restart points held: a pause a step is enough for, so the oldest drop
    // out long before the snapshots do; a rewind past every one held starts
    // the room afresh.
    static constexpr int kRestartMarks = 16;

    // Starts the history at the state of w, as position 0; a restart point
    // w holds is where this attempt began.
    void begin(const World& w, std::int64_t clockMs);
    // The room was just restored from the restart point: its state becomes
    // the next position, and the restart point w holds (taken again as the
    // attempt began) is where it began. With no history, the same as begin.
    void restored(const World& w, std::int64_t clockMs);
    // Play resumed from a pause in the step after the current position and
    // w's restart point was taken there.
    void restartPointTaken(const World& w);
    // The step just run, with the input it took.
    void record(const World& w, const RewindEntry& input);

    int position() const { return position_; }
    // The oldest position still held; -1 with no history.
    int earliest() const;
    // One step back from `from`, passing over the end of the attempt that
    // a restore followed (that state would only end the room again); -1
    // when there is none.
    int stepBack(int from) const;
    // The clock of a position (for a player that keeps its own clock).
    std::int64_t clockAt(int p) const;

    // Puts w into the state of position p (earliest() <= p <= position()),
    // leaving the history as it is. Nothing is drawn and nothing sounds.
    void restoreTo(World& w, int p);
    // Forgets every position after p.
    void truncate(int p);

    // Goes back up to `steps` positions: restores, forgets what came after
    // and redraws the whole room (room: the data it was set up from, for
    // the background). Returns how many positions it went back.
    int rewind(World& w, int steps, const RoomData* room = nullptr);

    // Play goes on after a rewind: the restart point becomes the newest one
    // taken at or before the current position, the attempt's start or a
    // resume (none held: it is dropped and the room starts afresh). A death
    // after the rewind then starts the room where the player last began or
    // resumed, never in the moments that led to a death.
    void restartPointAfterRewind(World& w) const;

    const RewindEntry& entryAt(int p) const { return log_[slot(p)]; }

private:
    std::size_t slot(int p) const { return static_cast<std::size_t>(p) % logSize_; }
    const RewindSnapshot& snapshot(int k) const { return snapshots_[(first_ + k) % limits_.snapshots]; }
    RewindSnapshot& snapshot(int k) { return snapshots_[(first_ + k) % limits_.snapshots]; }
    void push(const World& w, std::int64_t clockMs);
    void mark(const World& w, int position);

    RewindLimits limits_;
    std::unique_ptr<RewindSnapshot[]> snapshots_;  // a ring, oldest at first_
    std::unique_ptr<RewindEntry[]> log_;           // entry of position p at p % logSize_
    std::size_t logSize_ = 0;
    int first_ = 0;
    int count_ = 0;
    int position_ = 0;
    Playfield before_;  // the field as it stood before a rewind, for the redraw
    std::unique_ptr<RewindRestartMark[]> marks_;  // a ring, oldest at firstMark_
    int firstMark_ = 0;
    int markCount_ = 0;
};

}  // namespace zem
