// The hint search and its marks; see hint_search.h.
#include "shell/hint_search.h"

#include <algorithm>

#include "base/geometry.h"
#include "solver/entry_play.h"
#include "solver/search.h"
#include "world/world.h"

namespace zem {

namespace {

// Turns a solver run into a hint and, for the game, runs it off the loop's thread. The search
// starts from the given room; the entries it finds are then replayed on an EntryPlayer, and each
// step's effect on that player's world decides the mark it leaves. The background class wraps this
// in a worker that reads its own copies of world and room data. Between start and join those
// copies and the answer belong to the worker; the two atomics carry the cancel request and the
// done signal across.
constexpr std::uint8_t kThrowEntry = 32;
constexpr std::uint8_t kWaitEntry = 0;

// The -1 for any other entry doubles as the test for "not a move" in hintTrailOf.
int moveDirection(std::uint8_t entry) {
    switch (entry) {
        case 'H': return kLeft;
        case 'J': return kDown;
        case 'K': return kUp;
        case 'L': return kRight;
        default: return -1;
    }
}

HintMark markAt(std::uint8_t kind, int direction, int column, int row) {
    HintMark mark;
    mark.kind = kind;
    mark.direction = static_cast<std::uint8_t>(direction < 0 ? kRight : direction);
    // Stops one short of the last column and row, since the Zembrilote's position is its top-left
    // cell and it reaches one cell further.
    mark.column = static_cast<std::int16_t>(std::clamp(column, 1, kRoomColumns - 1));
    mark.row = static_cast<std::int16_t>(std::clamp(row, 1, kRoomRows - 1));
    return mark;
}

int defaultHintThreads() { return std::max(1, defaultSolverThreads() - 1); }

}  // namespace

HintTrail hintTrailOf(const World& from, const std::vector<std::uint8_t>& entries) {
    HintTrail trail;
    EntryPlayer player;
    int steps = 0;
    EntryEnd end = player.startFrom(from, steps);
    const World& w = player.world();
    int moves = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Waits add marks without counting as moves, so a full trail is a bound of its own.
        if (end != EntryEnd::atRest || moves >= kHintMoves || trail.full()) break;
        const std::uint8_t entry = entries[i];
        const MovingObject& p = w.objects[w.objects.playerIndex()];
        // Copied before play, which changes the object p refers to; throws and waits are marked
        // where the step began.
        const int column = p.column;
        const int row = p.row;
        const int facing = p.direction;
        const int carried = w.game.carriedCount;
        end = player.play(entry, steps);
        const MovingObject& after = w.objects[w.objects.playerIndex()];
        if (moveDirection(entry) >= 0) {
            // Into the next cell, or a turn (or a pick-up) where it stands.
            trail.add(markAt(HintMark::kStep, moveDirection(entry), after.column, after.row));
            ++moves;
        } else if (entry == kThrowEntry && w.game.carriedCount < carried) {
            // The item lands beside the Zembrilote, level with its top-left cell.
            const int dx = facing == kLeft ? -1 : facing == kRight ? 2 : 0;
            const int dy = facing == kUp ? -1 : facing == kDown ? 2 : 0;
            HintMark ring = markAt(HintMark::kThrow, facing, column, row);
            // Set again because markAt's range ends too early for a single cell. Facing right from
            // column 5 gives 5 + 2 = 7; facing left from column 1 gives 0, clamped to 1.
            ring.column = static_cast<std::int16_t>(std::clamp(column + dx, 1, kRoomColumns));
            ring.row = static_cast<std::int16_t>(std::clamp(row + dy, 1, kRoomRows));
            trail.add(ring);
            ++moves;
        } else {
            // A wait (a throw with nothing to throw is one too): one dot for
            // a whole wait, and none after the last move, when the room
            // finishes by itself.
            const bool moreMoves = std::any_of(entries.begin() + static_cast<std::ptrdiff_t>(i) + 1, entries.end(),
                                               [](std::uint8_t e) { return e != kWaitEntry; });
            const HintMark dot = markAt(HintMark::kWait, 0, column, row);
            const bool again = !trail.empty() && trail.marks[static_cast<std::size_t>(trail.count - 1)] == dot;
            if (moreMoves && !again) trail.add(dot);
        }
    }
    return trail;
}

HintAnswer findHint(const World& from, const RoomData& data, const HintLimits& limits, bool deep,
                    const std::atomic<bool>* cancel) {
    SolveOptions options;
    options.maxSeconds = deep ? limits.deepSeconds : limits.seconds;
    if (deep) options.maxWidth = 0;  // the proof: narrowed searches prove nothing
    options.maxMemoryBytes = deep ? limits.deepMemoryBytes : limits.memoryBytes;
    options.threads = limits.threads > 0 ? limits.threads : defaultHintThreads();
    options.cancel = cancel;
    const SolveOutcome outcome = solveFrom(from, data, options);
    HintAnswer answer;
    // Checked before the outcome is read, so a cancelled search reports notFound whatever the
    // solver returned.
    if (cancel != nullptr && cancel->load()) return answer;
    if (outcome.result == SolveResult::none) {
        answer.verdict = HintVerdict::lost;
    } else if (outcome.result == SolveResult::solved) {
        answer.verdict = HintVerdict::found;
        answer.entries = outcome.solution;
        answer.trail = hintTrailOf(from, answer.entries);
        if (answer.trail.empty()) {
            // Nothing to do but wait: the room wins itself from here.
            const MovingObject& p = from.objects[from.objects.playerIndex()];
            answer.trail.add(markAt(HintMark::kWait, 0, p.column, p.row));
        }
    }
    return answer;
}

// Cancelling first keeps the join short; destroying a thread still joinable would end the program.
BackgroundHintSearch::~BackgroundHintSearch() {
    cancel();
    join();
}

void BackgroundHintSearch::join() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundHintSearch::start(const World& from, bool deep) {
    cancel();
    join();  // a search cancelled before ends within moments
    from_ = std::make_unique<World>(from);
    copy_ = data_;
    answer_ = HintAnswer{};
    // Lowered only after the join, or the old search could miss its cancel, and before the new
    // thread starts, or that one would stop at once.
    cancel_.store(false);
    done_.store(false);
    thread_ = std::thread([this, deep] {
        answer_ = findHint(*from_, copy_, limits_, deep, &cancel_);
        // The release pairs with the acquire in done(), so whoever sees true also sees the
        // finished answer.
        done_.store(true, std::memory_order_release);
    });
}

// Blocks until the search ends if called early. The answer is moved out, so take it once per
// start.
HintAnswer BackgroundHintSearch::take() {
    join();
    return std::move(answer_);
}

}  // namespace zem
