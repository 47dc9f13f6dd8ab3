// Looking for a hint: the solver run on a copy of the room in play, bounded
// to a few seconds, and what its answer means to the player (the next moves,
// the room lost from here, or nothing found in time). The room loop asks
// through HintSearch and keeps the window alive meanwhile; in the game the
// search runs on a thread of its own, in tests it may run at once. The room
// in play is only read, and only while start() runs.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "playfield/room_record.h"
#include "world/hint_trail.h"

namespace zem {

struct World;

struct HintLimits {
    double seconds = 4;                            // a hint the player waits for, not a solution
    // The longer look the player may ask for next: the whole search alone,
    // which is what proves a room lost; a room with much left to try (a
    // bomb still to throw) takes that long.
    double deepSeconds = 60;
    std::size_t memoryBytes = std::size_t{1024} << 20;
    // The whole search sets a depth's table aside before it expands it: Kickstart's
    // proof holds under a gigabyte but asks for three.
    std::size_t deepMemoryBytes = std::size_t{3072} << 20;
    int threads = 0;                               // 0: one per processor but one, at most 7
};

enum class HintVerdict {
    found,     // moves that win the room from here
    lost,      // proven: no move wins the room from here
    notFound,  // neither, in the time a hint may take (or the search was cancelled)
};

struct HintAnswer {
    HintVerdict verdict = HintVerdict::notFound;
    std::vector<std::uint8_t> entries;  // the whole way from here, as the recorder stores steps
    HintTrail trail;                    // its first moves, to draw
};

// Moves shown at most: a hint points the way, the player walks it.
inline constexpr int kHintMoves = 12;

// The search itself, on the calling thread. from is the room as the loop
// leaves it between two steps; data the room it was set up from. deep: the
// longer look. cancel, when set, ends the search early (the answer is then
// notFound).
HintAnswer findHint(const World& from, const RoomData& data, const HintLimits& limits, bool deep = false,
                    const std::atomic<bool>* cancel = nullptr);

// The marks of the first moves of entries played from `from`: a step mark on
// every cell walked into (on the cell stood on for a turn), a wait mark
// where the Zembrilote stands still before going on, a throw mark on the cell
// a throw goes towards; at most kHintMoves moves.
HintTrail hintTrailOf(const World& from, const std::vector<std::uint8_t>& entries);

class HintSearch {
public:
    virtual ~HintSearch() = default;
    // Starts looking from the world as it stands (between two steps); deep
    // for the longer look.
    virtual void start(const World& from, bool deep) = 0;
    virtual bool done() const = 0;
    // The answer, once done.
    virtual HintAnswer take() = 0;
    // Ends a search still running; its answer is not wanted any more.
    virtual void cancel() = 0;
};

// The game's: the search on a thread of its own, from copies of the world
// and of the room data, so the loop goes on pumping the window's messages.
class BackgroundHintSearch final : public HintSearch {
public:
    BackgroundHintSearch(const RoomData& data, const HintLimits& limits = {}) : data_(data), limits_(limits) {}
    ~BackgroundHintSearch() override;

    void start(const World& from, bool deep) override;
    bool done() const override { return done_.load(std::memory_order_acquire); }
    HintAnswer take() override;
    void cancel() override { cancel_.store(true); }

private:
    void join();

    const RoomData& data_;  // the room in memory, copied at each start
    HintLimits limits_;
    std::unique_ptr<World> from_;
    RoomData copy_{};
    HintAnswer answer_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// For scripted tests: the whole search inside start().
class InlineHintSearch final : public HintSearch {
public:
    InlineHintSearch(const RoomData& data, const HintLimits& limits = {}) : data_(data), limits_(limits) {}

    void start(const World& from, bool deep) override {
        answer_ = findHint(from, data_, limits_, deep);
        ++searches;
        deepSearches += deep ? 1 : 0;
    }
    bool done() const override { return true; }
    HintAnswer take() override { return answer_; }
    void cancel() override {}

    int searches = 0;
    int deepSearches = 0;

private:
    const RoomData& data_;
    HintLimits limits_;
    HintAnswer answer_;
};

}  // namespace zem
