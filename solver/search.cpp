// Breadth-first search by entries, one depth at a time. Each depth runs in
// two phases: the threads play every entry from every state of the depth
// (states are put back from their stored form), dropping children reached
// at an earlier depth; then one thread merges the children in a fixed order
// into the next depth. So the solution found, and every count, is the same
// whatever the number of threads.
#include "solver/search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "playfield/solution_packing.h"
#include "world/world.h"
#include "solver/entry_play.h"
#include "solver/layer_set.h"
#include "solver/lost_state.h"
#include "solver/macro_search.h"
#include "solver/novelty_search.h"
#include "solver/promise.h"
#include "solver/search_start.h"
#include "solver/state_codec.h"
#include "solver/visited_set.h"

namespace zem {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kChunk = 64;              // states a thread takes at a time
constexpr std::size_t kParallelFrom = 2 * kChunk;  // smaller depths run on one thread
constexpr std::size_t kNoChunk = std::numeric_limits<std::size_t>::max();
constexpr std::size_t kFirstWidth = 4000;  // states a depth keeps in the first, narrowest search
constexpr double kMacroShare = 1.0 / 3;    // of the time left, for the search over moves
constexpr double kNoveltyShare = 0.4;      // of the time, for the best-first width search that goes first

// The states of one depth, in their stored form.
struct Frontier {
    // State i starts at blobs[offsets[i]]. Lengths vary and are not stored, so a state's index
    // here is its identity within the depth: Links and Child::parent refer to it.
    std::vector<std::uint64_t> blobs;
    std::vector<std::size_t> offsets;
    std::vector<std::uint64_t> hashes;  // each state's, so that its children's follow from it

    std::size_t size() const { return offsets.size(); }
    // Counts capacity, not size, because reserved room takes memory as well and the limit is on
    // memory held.
    std::size_t bytes() const { return (blobs.capacity() + offsets.capacity() + hashes.capacity()) * 8; }
    void add(const std::uint64_t* blob, std::size_t words, std::uint64_t hash) {
        offsets.push_back(blobs.size());
        blobs.insert(blobs.end(), blob, blob + words);
        hashes.push_back(hash);
    }
};

// How each state of a depth was reached.
struct Links {
    // links_[d] has one element per state of depth d. parent is an index into depth d - 1, and
    // entry is the step code played from there.
    std::vector<std::uint32_t> parent;
    std::vector<std::uint8_t> entry;
};

// Turns a step code back into its place in kSearchEntries, so that the merge can rebuild the order
// number that expandChunk offered. An unknown code would pass for place 0; the codes given here
// were all read from that table.
int entryPlace(std::uint8_t code) {
    for (int k = 0; k < kSearchEntryCount; ++k) {
        if (kSearchEntries[k] == code) return k;
    }
    return 0;
}

// No length is kept: a child's blob ends where the next child's begins, or at the end of the
// batch's blobs. Children must therefore be added in the same sequence as their blobs, and none
// removed before the next depth is built.
struct Child {
    std::uint64_t hash;
    std::size_t offset;  // into the batch's blobs
    std::uint32_t parent;
    std::uint32_t promise;
    std::uint8_t entry;
};

// A child that survived the merge, until the next depth is built.
struct Kept {
    // Parent index times the number of entries, plus the entry's place: unique within a depth, so
    // sorting by it gives one possible result.
    std::uint64_t order;
    std::uint32_t promise;
    std::uint32_t batch;
    std::uint32_t child;
};

// What one chunk of states gave.
struct Batch {
    // Filled by the one thread that drew the chunk and read by others only after the join, so it
    // needs no lock. When solved is set, the solving parent and entry are the first in order
    // within this chunk.
    std::vector<std::uint64_t> blobs;
    std::vector<Child> children;
    bool solved = false;
    std::uint32_t solvedParent = 0;
    std::uint8_t solvedEntry = 0;

    std::size_t bytes() const { return blobs.capacity() * 8 + children.capacity() * sizeof(Child); }
};

// What one thread needs to itself. The three buffers hold one element per word of the codec's
// image and are sized in run(), once the codec exists.
struct Worker {
    EntryPlayer player;
    std::vector<std::uint64_t> parentImage;
    std::vector<std::uint64_t> childImage;
    std::vector<std::uint32_t> changed;
};

class Search {
public:
    Search(const SearchStart& start, const SolveOptions& options)
        : start_(start), options_(options) {}

    SolveOutcome run();

private:
    void expandChunk(Worker& worker, std::size_t chunk, const Frontier& frontier, Batch& batch);
    void work(Worker& worker, const Frontier& frontier, std::vector<Batch>& batches, bool reports);
    std::vector<std::uint8_t> pathTo(int depth, std::uint32_t parent, std::uint8_t entry) const;
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    std::size_t memoryInUse() const;
    // What the merge of the children found so far would add at its peak.
    std::size_t mergeNeed() const;
    void report(int depth, std::size_t frontier);
    void giveUp(const char* why);
    bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }
    // fn(first, last) over slices of [0, count), on the search's threads when it pays.
    template <class Fn>
    void parallel(std::size_t count, Fn fn);

    const SearchStart& start_;
    const SolveOptions& options_;
    Clock::time_point started_ = Clock::now();
    double lastReport_ = 0;
    std::unique_ptr<StateCodec> codec_;
    std::vector<std::unique_ptr<Worker>> workers_;
    VisitedSet visited_;
    std::unique_ptr<LayerSet> layer_;  // the depth being expanded
    std::vector<Links> links_;
    std::size_t frontierBytes_ = 0;
    std::atomic<std::size_t> batchBytes_{0};
    std::atomic<std::size_t> children_{0};   // of the depth being expanded
    std::atomic<std::size_t> blobWords_{0};  // their stored forms
    std::size_t workerBytes_ = 0;            // every thread's world and buffers, and a chunk's children in the making
    std::atomic<long long> explored_{0};
    std::atomic<long long> stuck_{0};  // entries cut off at kMaxStepsPerEntry: they keep a "none" from being a proof
    std::atomic<std::size_t> nextChunk_{0};
    std::atomic<std::size_t> firstSolvedChunk_{kNoChunk};
    std::atomic<bool> stop_{false};
    bool narrowed_ = false;
    std::atomic<const char*> why_{nullptr};
};

// The slice is rounded up, so the last may be shorter or missing: 130 items on 8 threads give
// slices of 17, the last of 11. The calling thread takes the first slice. fn is shared by
// reference, which holds because every thread is joined before the return; fn must write only to
// what belongs to its own slice.
template <class Fn>
void Search::parallel(std::size_t count, Fn fn) {
    const std::size_t threads = count >= kParallelFrom ? workers_.size() : 1;
    const std::size_t slice = (count + threads - 1) / threads;
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < threads; ++t) {
        const std::size_t first = t * slice;
        if (first < count) pool.emplace_back([&fn, first, last = std::min(count, first + slice)] { fn(first, last); });
    }
    fn(0, std::min(count, slice));
    for (std::thread& t : pool) t.join();
}

std::size_t Search::memoryInUse() const {
    std::size_t links = 0;
    for (const Links& l : links_) links += l.parent.capacity() * 4 + l.entry.capacity();
    return visited_.bytes() + links + frontierBytes_ + (layer_ ? layer_->bytes() : 0) +
           batchBytes_.load(std::memory_order_relaxed) + workerBytes_;
}

std::size_t Search::mergeNeed() const {
    const std::size_t children = children_.load(std::memory_order_relaxed);
    // Each child may be kept: its place in the merge lists, in the next
    // depth and its links; the stored forms are copied; and the visited
    // table may grow, the old one alive until the new one is filled.
    const std::size_t lists = children * (2 * sizeof(Kept) + 2 * sizeof(std::uint64_t) + 5);
    const std::size_t grown = visited_.bytesAfter(children);
    return lists + blobWords_.load(std::memory_order_relaxed) * 8 + (grown > visited_.bytes() ? grown : 0);
}

void Search::giveUp(const char* why) {
    const char* none = nullptr;
    // Several threads may hit a limit together: only the first reason is kept. It is stored before
    // stop_ is raised, so run() finds a reason whenever it sees the stop.
    why_.compare_exchange_strong(none, why);
    stop_.store(true);
}

// Runs only on the thread that called run(), so lastReport_ need not be atomic and the callback is
// not entered by two threads at once. Calls within a second of the last report are dropped.
void Search::report(int depth, std::size_t frontier) {
    if (!options_.progress) return;
    const double now = elapsed();
    if (now - lastReport_ < 1.0) return;
    lastReport_ = now;
    SolveProgress p;
    p.depth = depth;
    p.explored = explored_.load(std::memory_order_relaxed);
    p.states = static_cast<long long>(visited_.size());
    p.frontier = static_cast<long long>(frontier);
    p.seconds = now;
    p.statesPerSecond = now > 0 ? static_cast<double>(p.explored) / now : 0;
    p.memoryBytes = memoryInUse();
    p.narrowed = narrowed_;
    options_.progress(p);
}

void Search::expandChunk(Worker& worker, std::size_t chunk, const Frontier& frontier, Batch& batch) {
    World& w = worker.player.world();
    const std::size_t first = chunk * kChunk;
    const std::size_t last = std::min(frontier.size(), first + kChunk);
    std::uint64_t* parent = worker.parentImage.data();
    std::uint64_t* child = worker.childImage.data();
    std::uint32_t* changed = worker.changed.data();
    long long played = 0;
    long long stuck = 0;
    for (std::size_t i = first; i < last && !batch.solved; ++i) {
        codec_->decode(frontier.blobs.data() + frontier.offsets[i], parent);
        codec_->apply(parent, w);
        const std::uint64_t parentHash = frontier.hashes[i];
        // A dying Zembrilote takes no command: only "no command" is worth playing.
        const bool canAct = worker.player.playerCanAct();
        for (int k = canAct ? 0 : kSearchEntryCount - 1; k < kSearchEntryCount; ++k) {
            const std::uint8_t code = kSearchEntries[k];
            int steps = 0;
            const EntryEnd end = worker.player.play(code, steps);
            ++played;
            // A room that can no longer be solved is a dead end, as a death is.
            const bool lost = end == EntryEnd::atRest && provablyLost(w);
            const std::uint32_t promise = end == EntryEnd::atRest ? promiseOf(w) : 0;
            codec_->capture(w, child);
            const std::size_t count = codec_->differences(parent, child, changed);
            codec_->applyChanged(parent, changed, count, w);  // the parent again, for the next entry
            if (end == EntryEnd::solved) {
                batch.solved = true;
                batch.solvedParent = static_cast<std::uint32_t>(i);
                batch.solvedEntry = code;
                break;
            }
            if (end == EntryEnd::stuck) ++stuck;
            if (end != EntryEnd::atRest || lost) continue;
            const std::uint64_t hash = codec_->hashAfter(parentHash, parent, child, changed, count);
            if (visited_.contains(hash)) continue;
            const std::uint64_t order = i * kSearchEntryCount + static_cast<std::uint64_t>(k);
            if (!layer_->offer(hash, order)) continue;
            batch.children.push_back(
                Child{hash, batch.blobs.size(), static_cast<std::uint32_t>(i), promise, code});
            codec_->encode(child, batch.blobs);
        }
    }
    explored_.fetch_add(played, std::memory_order_relaxed);
    children_.fetch_add(batch.children.size(), std::memory_order_relaxed);
    blobWords_.fetch_add(batch.blobs.size(), std::memory_order_relaxed);
    if (stuck > 0) stuck_.fetch_add(stuck, std::memory_order_relaxed);
    batchBytes_.fetch_add(batch.bytes(), std::memory_order_relaxed);
}

void Search::work(Worker& worker, const Frontier& frontier, std::vector<Batch>& batches, bool reports) {
    while (!stop_.load(std::memory_order_relaxed)) {
        const std::size_t chunk = nextChunk_.fetch_add(1);
        if (chunk >= batches.size()) return;
        // Chunks after one that solved cannot give the first solution.
        if (chunk > firstSolvedChunk_.load()) continue;
        expandChunk(worker, chunk, frontier, batches[chunk]);
        if (batches[chunk].solved) {
            std::size_t seen = firstSolvedChunk_.load();
            while (chunk < seen && !firstSolvedChunk_.compare_exchange_weak(seen, chunk)) {
            }
        }
        if (elapsed() > options_.maxSeconds) giveUp("stopped at the time limit");
        if (memoryInUse() + mergeNeed() > options_.maxMemoryBytes) giveUp("stopped at the memory limit");
        if (cancelled()) giveUp("stopped on request");
        if (reports) report(static_cast<int>(links_.size()) - 1, frontier.size());
    }
}

// depth is that of the parent, so the path has depth + 1 codes. It is gathered backwards: for
// depth 2, the solving entry, then those in links_[2] and links_[1], then reversed. links_[0] is
// only a placeholder and is not read.
std::vector<std::uint8_t> Search::pathTo(int depth, std::uint32_t parent, std::uint8_t entry) const {
    std::vector<std::uint8_t> codes{entry};
    for (int d = depth; d > 0; --d) {
        const Links& l = links_[static_cast<std::size_t>(d)];
        codes.push_back(l.entry[parent]);
        parent = l.parent[parent];
    }
    std::reverse(codes.begin(), codes.end());
    return codes;
}

SolveOutcome Search::run() {
    SolveOutcome out;
    const int threads = std::max(1, options_.threads > 0 ? options_.threads : defaultSolverThreads());
    workers_.push_back(std::make_unique<Worker>());
    int rootSteps = 0;
    const EntryEnd rootEnd = start_.startRoot(workers_[0]->player, rootSteps);
    auto finish = [&](SolveResult result) {
        out.result = result;
        out.explored = explored_.load();
        out.states = static_cast<long long>(visited_.size());
        out.seconds = elapsed();
        return out;
    };
    if (rootEnd == EntryEnd::solved) {
        out.steps = rootSteps;
        return finish(SolveResult::solved);
    }
    if (rootEnd == EntryEnd::lost) {
        out.why = start_.steps.empty() && !start_.world ? "the room ends before its first entry"
                                                        : "the room is lost before the search starts";
        return finish(SolveResult::none);
    }
    if (rootEnd == EntryEnd::stuck) {
        out.why = "the Zembrilote does not come to rest where the search starts";
        return finish(SolveResult::gaveUp);
    }
    codec_ = std::make_unique<StateCodec>(workers_[0]->player.world());
    // A thread's world and buffers, and a chunk's children before they are
    // counted: at most every entry of every state, each stored whole, in
    // vectors up to twice as big. Threads take at most a quarter of the
    // memory; the answer is the same on fewer.
    const std::size_t perWorker = sizeof(Worker) + sizeof(World) + 3 * codec_->words() * 8 +
                                  2 * kChunk * kSearchEntryCount * (codec_->words() * 8 + 8 + sizeof(Child));
    const int affordable = static_cast<int>(std::max<std::size_t>(1, options_.maxMemoryBytes / 4 / perWorker));
    for (int t = 1; t < std::min(threads, affordable); ++t) {
        workers_.push_back(std::make_unique<Worker>());
        workers_.back()->player.copyFrom(workers_[0]->player);
    }
    for (auto& worker : workers_) {
        worker->parentImage.resize(codec_->words());
        worker->childImage.resize(codec_->words());
        worker->changed.resize(codec_->words());
    }
    workerBytes_ = workers_.size() * perWorker;

    Frontier frontier;
    {
        std::vector<std::uint64_t> image(codec_->words()), blob;
        codec_->capture(workers_[0]->player.world(), image.data());
        codec_->encode(image.data(), blob);
        const std::uint64_t hash = codec_->hash(image.data());
        frontier.add(blob.data(), blob.size(), hash);
        visited_.insert(hash);
        links_.emplace_back();  // the root has no parent
        links_[0].parent.push_back(0);
        links_[0].entry.push_back(0);
    }

    for (int depth = 0;; ++depth) {
        // Once narrowed, an end without a solution proves nothing.
        const SolveResult noneFound = out.narrowedAt > 0 ? SolveResult::gaveUp : SolveResult::none;
        if (cancelled()) {
            out.why = "stopped on request";
            return finish(SolveResult::gaveUp);
        }
        const bool cutOff = stuck_.load() > 0;  // a state not followed may still lead to a solve
        if (frontier.size() == 0) {
            out.why = out.narrowedAt > 0 ? "every state kept was explored"
                      : cutOff         ? "every state was explored but some that never came to rest"
                                       : "every state was explored";
            return finish(cutOff ? SolveResult::gaveUp : noneFound);
        }
        if (depth >= options_.maxEntries) {
            out.why = cutOff && out.narrowedAt == 0 ? "the entry limit; some states never came to rest"
                                                    : "the entry limit";
            return finish(cutOff ? SolveResult::gaveUp : noneFound);
        }
        frontierBytes_ = frontier.bytes();
        const std::size_t most = frontier.size() * kSearchEntryCount;
        if (memoryInUse() + LayerSet::bytesFor(most) > options_.maxMemoryBytes) {
            out.why = "stopped at the memory limit";
            return finish(SolveResult::gaveUp);
        }
        layer_.reset();
        layer_ = std::make_unique<LayerSet>(most);
        std::vector<Batch> batches((frontier.size() + kChunk - 1) / kChunk);
        nextChunk_ = 0;
        firstSolvedChunk_ = kNoChunk;
        batchBytes_ = 0;
        children_ = 0;
        blobWords_ = 0;
        const std::size_t helpers =
            frontier.size() >= kParallelFrom ? std::min<std::size_t>(workers_.size() - 1, batches.size() - 1) : 0;
        std::vector<std::thread> pool;
        for (std::size_t t = 1; t <= helpers; ++t) {
            pool.emplace_back([&, t] { work(*workers_[t], frontier, batches, false); });
        }
        work(*workers_[0], frontier, batches, true);
        for (std::thread& t : pool) t.join();

        const std::size_t solvedChunk = firstSolvedChunk_.load();
        if (solvedChunk != kNoChunk) {
            const Batch& b = batches[solvedChunk];
            out.solution = pathTo(depth, b.solvedParent, b.solvedEntry);
            out.entries = static_cast<int>(out.solution.size());
            if (!start_.replays(out.solution, out.steps)) {
                out.why = "the solution found does not replay (a fault in the solver)";
                return finish(SolveResult::gaveUp);
            }
            return finish(SolveResult::solved);
        }
        if (stop_) {
            out.why = why_.load();
            return finish(SolveResult::gaveUp);
        }

        // The next depth, in chunk order: each state from the first child
        // that reached it; past maxWidth only the most promising.
        std::vector<std::vector<Kept>> keptByBatch(batches.size());
        parallel(batches.size(), [&](std::size_t first, std::size_t last) {
            for (std::size_t b = first; b < last; ++b) {
                const std::vector<Child>& children = batches[b].children;
                for (std::size_t k = 0; k < children.size(); ++k) {
                    const Child& c = children[k];
                    const std::uint64_t order = std::uint64_t{c.parent} * kSearchEntryCount + entryPlace(c.entry);
                    if (layer_->keeps(c.hash, order)) {
                        keptByBatch[b].push_back(
                            Kept{order, c.promise, static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(k)});
                    }
                }
            }
        });
        std::vector<Kept> kept;
        for (const std::vector<Kept>& k : keptByBatch) kept.insert(kept.end(), k.begin(), k.end());
        std::vector<std::vector<Kept>>().swap(keptByBatch);
        if (options_.maxWidth > 0 && kept.size() > options_.maxWidth) {
            auto better = [](const Kept& a, const Kept& b) {
                return a.promise != b.promise ? a.promise < b.promise : a.order < b.order;
            };
            std::nth_element(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(options_.maxWidth), kept.end(),
                             better);
            kept.resize(options_.maxWidth);
            std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.order < b.order; });
            if (out.narrowedAt == 0) {
                out.narrowedAt = depth + 1;
                out.narrowedWidth = options_.maxWidth;
            }
            narrowed_ = true;
        }
        if (visited_.bytesAfter(kept.size()) + memoryInUse() - visited_.bytes() > options_.maxMemoryBytes) {
            out.why = "stopped at the memory limit";
            return finish(SolveResult::gaveUp);
        }
        // Where each state goes in the next depth, then the copies, on every thread.
        Frontier next;
        Links links;
        next.offsets.resize(kept.size());
        next.hashes.resize(kept.size());
        links.parent.resize(kept.size());
        links.entry.resize(kept.size());
        std::size_t words = 0;
        for (std::size_t n = 0; n < kept.size(); ++n) {
            const Batch& b = batches[kept[n].batch];
            const std::size_t k = kept[n].child;
            const std::size_t end = k + 1 < b.children.size() ? b.children[k + 1].offset : b.blobs.size();
            next.offsets[n] = words;
            words += end - b.children[k].offset;
            visited_.insert(b.children[k].hash);
        }
        next.blobs.resize(words);
        parallel(kept.size(), [&](std::size_t first, std::size_t last) {
            for (std::size_t n = first; n < last; ++n) {
                const Batch& b = batches[kept[n].batch];
                const Child& c = b.children[kept[n].child];
                const std::size_t size = (n + 1 < kept.size() ? next.offsets[n + 1] : words) - next.offsets[n];
                std::copy_n(b.blobs.data() + c.offset, size, next.blobs.data() + next.offsets[n]);
                next.hashes[n] = c.hash;
                links.parent[n] = c.parent;
                links.entry[n] = c.entry;
            }
        });
        const bool bigDepth = batchBytes_.load() > (std::size_t{64} << 20);
        std::vector<Batch>().swap(batches);
#ifdef __GLIBC__
        // Hand the freed children back, so the process's size follows the count.
        if (bigDepth) malloc_trim(0);
#endif
        links_.push_back(std::move(links));
        layer_.reset();
        frontier = std::move(next);
        report(depth + 1, frontier.size());
        if (elapsed() > options_.maxSeconds) {
            out.why = "stopped at the time limit";
            return finish(SolveResult::gaveUp);
        }
    }
}

}  // namespace

std::string_view solveResultName(SolveResult result) {
    switch (result) {
        case SolveResult::solved: return "solved";
        case SolveResult::gaveUp: return "gave-up";
        default: return "none";
    }
}

// hardware_concurrency() may return 0 when the number is unknown, which gives one thread here. 4
// processors give 4 threads, 16 give 8.
int defaultSolverThreads() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : static_cast<int>(std::min(n, 8u));
}

namespace {

SolveOutcome solveStaged(const SearchStart& start, const SolveOptions& options) {
    SolveOptions o = options;
    // The most a replay takes, start steps included.
    const int room = kMaxSolutionSteps - static_cast<int>(start.steps.size());
    o.maxEntries = std::max(0, std::min(o.maxEntries, room));
    if (o.maxWidth == 0) return Search(start, o).run();

    // Narrow first, for a short solution soon; then wider, each time only for
    // a shorter one; last the whole search, which proves the best shortest
    // when it fits.
    std::vector<std::size_t> widths;
    for (std::size_t w = kFirstWidth; w < o.maxWidth; w *= 4) widths.push_back(w);
    widths.push_back(o.maxWidth);
    widths.push_back(0);

    const Clock::time_point started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    SolveOutcome best;
    bool found = false;
    SolveOutcome last;
    long long states = 0;
    long long explored = 0;
    int ran = 0;
    // The best found is a best-first search's: one as short is welcome.
    bool fromMoves = false;
    {
        // First the best-first width search, which goes deep fast; what it
        // finds bounds the searches after it.
        SolveOptions stage = o;
        stage.maxSeconds = o.maxSeconds * kNoveltyShare;
        last = noveltySearch(start, stage);
        ++ran;
        states += last.states;
        explored += last.explored;
        if (last.result == SolveResult::solved) {
            best = last;
            found = true;
            fromMoves = true;
        }
    }
    // After the first, narrowest search, unless it settled the room: the
    // best-first search over moves, for a solution soon in the long rooms,
    // with a third of the time left.
    auto searchMoves = [&] {
        SolveOptions stage = o;
        stage.maxSeconds = (o.maxSeconds - elapsed()) * kMacroShare;
        if (found) stage.maxEntries = best.entries - 1;
        const double before = elapsed();
        if (options.progress) {
            stage.progress = [&, before](const SolveProgress& p) {
                SolveProgress q = p;
                q.seconds += before;
                q.states += states;
                q.explored += explored;
                q.statesPerSecond = q.seconds > 0 ? static_cast<double>(q.explored) / q.seconds : 0;
                q.bestEntries = found ? best.entries : 0;
                options.progress(q);
            };
        }
        last = macroSearch(start, stage);
        ++ran;
        states += last.states;
        explored += last.explored;
        if (last.result == SolveResult::solved) {
            best = last;
            best.why.clear();
            found = true;
            fromMoves = true;
            // Cut short while it looked for a shorter one: said as a search that gave up.
            if (!last.why.empty()) last.result = SolveResult::gaveUp;
        }
    };
    for (std::size_t index = 0; index < widths.size(); ++index) {
        const std::size_t width = widths[index];
        if (index == 1 && elapsed() < o.maxSeconds && !(o.cancel && o.cancel->load())) searchMoves();
        const double left = o.maxSeconds - elapsed();
        if (left <= 0 || (found && best.entries == 0)) break;
        if (o.cancel && o.cancel->load()) break;
        SolveOptions stage = o;
        stage.maxWidth = width;
        // A narrowed search that finds nothing may go on deeper for ever:
        // each gets its share of the time left, and a wider one may do better.
        stage.maxSeconds = width == 0 ? left : left / static_cast<double>(widths.size() - index);
        if (found) stage.maxEntries = best.entries - (fromMoves ? 0 : 1);
        const double before = elapsed();
        if (options.progress) {
            stage.progress = [&, width, before](const SolveProgress& p) {
                SolveProgress q = p;
                q.seconds += before;
                q.states += states;
                q.explored += explored;
                q.statesPerSecond = q.seconds > 0 ? static_cast<double>(q.explored) / q.seconds : 0;
                q.width = width;
                q.bestEntries = found ? best.entries : 0;
                options.progress(q);
            };
        }
        last = Search(start, stage).run();
        ++ran;
        states += last.states;
        explored += last.explored;
        if (last.result == SolveResult::solved) {
            best = last;
            best.narrowedWidth = width;
            found = true;
            fromMoves = false;
            if (last.narrowedAt == 0) break;  // no depth was narrowed: none is shorter
            continue;
        }
        if (last.result == SolveResult::none) {
            // The whole search below the best found nothing: the best is the shortest.
            if (found) best.narrowedAt = 0;
            break;
        }
        // Nothing (shorter) within its entries, or its share of the time:
        // a wider search may find one in the time left.
        const bool goOn = last.why == "stopped at the time limit" ||
                          (last.narrowedAt > 0 &&
                           (last.why == "the entry limit" || last.why == "every state kept was explored"));
        if (!goOn) break;  // out of memory
    }
    SolveOutcome out = found ? best : last;
    if (!found && ran == 0) {  // no search ran: nothing is proven
        out.result = SolveResult::gaveUp;
        out.why = o.cancel && o.cancel->load() ? "stopped on request" : "stopped at the time limit";
    }
    if (found && last.result != SolveResult::none && !last.why.empty() && best.narrowedAt > 0) {
        out.why = "looking for a shorter solution: " + last.why;
    } else if (found) {
        out.why.clear();
    }
    out.states = states;
    out.explored = explored;
    out.seconds = elapsed();
    return out;
}

}  // namespace

SolveOutcome solveRoom(const RoomData& data, const SolveOptions& options) {
    SearchStart start{data};
    start.seed = options.seed;
    start.steps = options.startSteps;
    return solveStaged(start, options);
}

SolveOutcome solveFrom(const World& start, const RoomData& data, const SolveOptions& options) {
    SearchStart from{data};
    from.world = &start;
    return solveStaged(from, options);
}

}  // namespace zem
