// The open list is a heap of keys (novelty, pot distance, the order states
// were reached in); a state's stored form stays in an arena of blocks while
// it is open. Closed states keep only their link to the parent and their
// hash. Memory is counted before each batch for the most the batch can add;
// when it does not fit, the worst open states are dropped and the arena is
// packed, block by block, so packing needs at most one block more.
#include "solver/novelty_search.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "world/world.h"
#include "solver/entry_play.h"
#include "solver/lost_state.h"
#include "solver/novelty_table.h"
#include "solver/pot_distance.h"
#include "solver/route_shortener.h"
#include "solver/search_start.h"
#include "solver/state_codec.h"
#include "solver/visited_set.h"

namespace zem {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kSlice = 8;          // states a thread takes at a time
constexpr std::size_t kMostBatch = 1024;   // states taken from the open list at a time, at most
constexpr std::size_t kBlockWords = std::size_t{1} << 19;  // 4 MB of stored states
constexpr std::size_t kNoSlice = std::numeric_limits<std::size_t>::max();
constexpr int kNodeBits = 46;
constexpr std::size_t kCountedWorkers = 64;
constexpr double kLaterRoundShare = 4;
constexpr double kFirstWayShare = 1.0 / 3;  // of the time, for monsters counted by cell

struct Open {
    std::uint64_t key;  // lower first
    std::uint64_t hash;
    std::uint64_t offset;  // of its stored form in the arena
    std::uint32_t node;
    std::uint16_t words;
    std::uint16_t depth;
};

bool later(const Open& a, const Open& b) { return a.key > b.key; }  // the heap's top is the lowest key

std::uint64_t keyOf(int novelty, std::uint32_t distance, std::uint64_t node) {
    return (static_cast<std::uint64_t>(novelty) << 62) | (std::uint64_t{distance & 0xffff} << kNodeBits) | node;
}

// Stored forms in blocks that are allocated whole and freed whole.
class Arena {
public:
    std::uint64_t add(const std::uint64_t* blob, std::size_t words) {
        if (blocks_.empty() || used_ + words > kBlockWords) {
            blocks_.push_back(std::make_unique_for_overwrite<std::uint64_t[]>(kBlockWords));
            ++live_;
            used_ = 0;
        }
        const std::uint64_t offset = (blocks_.size() - 1) * kBlockWords + used_;
        std::copy_n(blob, words, blocks_.back().get() + used_);
        used_ += words;
        return offset;
    }
    const std::uint64_t* at(std::uint64_t offset) const {
        return blocks_[offset / kBlockWords].get() + offset % kBlockWords;
    }
    // Frees every block before the one offset is in.
    void releaseBefore(std::uint64_t offset) {
        for (; released_ < offset / kBlockWords && released_ < blocks_.size(); ++released_) {
            if (blocks_[released_]) --live_;
            blocks_[released_].reset();
        }
    }
    std::size_t bytes() const { return live_ * kBlockWords * 8 + blocks_.capacity() * sizeof(void*); }

private:
    std::vector<std::unique_ptr<std::uint64_t[]>> blocks_;
    std::size_t used_ = 0;
    std::size_t live_ = 0;
    std::size_t released_ = 0;
};

struct Child {
    std::uint64_t hash;
    std::uint64_t partition;
    std::uint32_t source;  // its parent's place in the batch
    std::uint32_t blob;    // into the slice's blobs
    std::uint32_t atoms;   // into the slice's atoms
    std::uint16_t words;
    std::uint16_t distance;
    std::uint8_t atomCount;
    std::uint8_t entry;
    bool samePartition;  // as its parent's: then changed says which atoms are not the parent's
    std::uint64_t changed[kAtomMaskWords];
};

// What one slice of a batch gave.
struct Slice {
    std::vector<std::uint64_t> blobs;
    std::vector<std::uint32_t> atoms;
    std::vector<Child> children;
    bool solved = false;
    std::uint32_t solvedSource = 0;
    std::uint8_t solvedEntry = 0;
    long long played = 0;
};

struct Worker {
    EntryPlayer player;
    std::vector<std::uint64_t> parentImage;
    std::vector<std::uint64_t> childImage;
    std::vector<std::uint32_t> changed;
};

// Progress along the room that starts a fresh count of novelty: the
// pot's distance, the objects gone and the items carried.
std::uint64_t partitionOf(const World& w, std::uint32_t distance) {
    std::uint64_t removed = 0;
    for (int i = 1; i < w.objects.playerIndex(); ++i) removed += w.objects[i].isRemoved() ? 1 : 0;
    return (std::uint64_t{distance} << 16) | (removed << 8) | static_cast<std::uint64_t>(w.game.carriedCount & 0xff);
}

class NoveltySearch {
public:
    NoveltySearch(const SearchStart& start, const SolveOptions& options, MonsterAtoms monsters)
        : start_(start), options_(options), monsters_(monsters) {}

    SolveOutcome run();

private:
    void expandSlice(Worker& worker, const std::vector<Open>& batch, std::size_t slice, Slice& out);
    void expand(const std::vector<Open>& batch, std::vector<Slice>& slices);
    void merge(const std::vector<Open>& batch, std::vector<Slice>& slices);
    // The most a batch adds to the memory in use, at its peak.
    std::size_t batchNeed() const;
    // Drops the open states least worth expanding until need fits; false when it cannot.
    bool makeRoom(std::size_t need);
    std::size_t memoryInUse() const;
    std::vector<std::uint8_t> pathTo(std::uint32_t node) const;
    void report(int depth);
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }

    const SearchStart& start_;
    const SolveOptions& options_;
    const MonsterAtoms monsters_;
    Clock::time_point started_ = Clock::now();
    double lastReport_ = 0;
    std::unique_ptr<StateCodec> codec_;
    std::unique_ptr<PotDistance> distance_;
    std::unique_ptr<NoveltyTable> novelty_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::size_t workerBytes_ = 0;
    std::size_t batchSize_ = kMostBatch;
    std::size_t mostAtoms_ = kMostAtoms;  // a state of this room has at most
    VisitedSet visited_;
    Arena arena_;
    std::vector<Open> open_;  // a heap by later()
    std::vector<std::uint32_t> parent_;
    std::vector<std::uint8_t> entry_;
    std::atomic<long long> explored_{0};
    std::atomic<std::size_t> nextSlice_{0};
    std::atomic<std::size_t> firstSolvedSlice_{kNoSlice};
    bool dropped_ = false;
};

std::size_t NoveltySearch::memoryInUse() const {
    return visited_.bytes() + parent_.capacity() * 4 + entry_.capacity() + open_.capacity() * sizeof(Open) +
           arena_.bytes() + novelty_->bytes() + workerBytes_;
}

std::size_t NoveltySearch::batchNeed() const {
    const std::size_t children = batchSize_ * kSearchEntryCount;
    const std::size_t image = codec_->words() * 8;
    // The slices' vectors, each up to twice what it holds.
    const std::size_t slices = 2 * children * (image + sizeof(Child) + mostAtoms_ * 4);
    // Merged: the stored forms (and a block begun), the lists grown (the
    // old one alive until the new is filled), the visited table grown, and
    // a partition of novelty for every child.
    auto grown = [&](std::size_t size, std::size_t capacity, std::size_t each) {
        return size + children > capacity ? std::max(2 * capacity, size + children) * each : 0;
    };
    const std::size_t lists = grown(open_.size(), open_.capacity(), sizeof(Open)) +
                              grown(parent_.size(), parent_.capacity(), 4) + grown(entry_.size(), entry_.capacity(), 1);
    const std::size_t table = visited_.bytesAfter(children) > visited_.bytes() ? visited_.bytesAfter(children) : 0;
    return slices + children * image + kBlockWords * 8 + lists + table + novelty_->bytes() +
           children * NoveltyTable::partitionBytes();
}

bool NoveltySearch::makeRoom(std::size_t need) {
    const std::size_t cap = options_.maxMemoryBytes;
    const std::size_t fixed = memoryInUse() - arena_.bytes() - open_.capacity() * sizeof(Open);
    if (fixed + need >= cap || cap - fixed - need < cap / 8) return false;  // the closed states fill it
    // Keep the best open states that fill half of what is left, so that
    // the search goes on a while before it packs again.
    const std::size_t keep = (cap - fixed - need) / 2;
    std::sort(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return a.key < b.key; });
    std::size_t bytes = 0, kept = 0;
    auto size = [](const Open& o) { return o.words * std::size_t{8} + sizeof(Open); };
    while (kept < open_.size() && bytes + size(open_[kept]) <= keep) bytes += size(open_[kept++]);
    if (kept < open_.size()) {
        dropped_ = true;
        open_.resize(kept);
        open_.shrink_to_fit();  // the list of what was dropped goes too
    }
    // Packed in the order they are stored, freeing each block once passed.
    std::sort(open_.begin(), open_.end(), [](const Open& a, const Open& b) { return a.offset < b.offset; });
    Arena packed;
    for (Open& o : open_) {
        arena_.releaseBefore(o.offset);
        o.offset = packed.add(arena_.at(o.offset), o.words);
    }
    arena_ = std::move(packed);
    std::make_heap(open_.begin(), open_.end(), later);
    return memoryInUse() + need <= cap;
}

void NoveltySearch::expandSlice(Worker& worker, const std::vector<Open>& batch, std::size_t slice, Slice& out) {
    World& w = worker.player.world();
    std::uint64_t* parent = worker.parentImage.data();
    std::uint64_t* child = worker.childImage.data();
    std::uint32_t* changed = worker.changed.data();
    std::uint32_t atoms[kMostAtoms];
    long long played = 0;
    const std::size_t last = std::min(batch.size(), (slice + 1) * kSlice);
    for (std::size_t i = slice * kSlice; i < last && !out.solved; ++i) {
        const Open& from = batch[i];
        if (from.depth >= options_.maxEntries) continue;  // its children would be past the limit
        codec_->decode(arena_.at(from.offset), parent);
        codec_->apply(parent, w);
        std::uint32_t parentAtoms[kMostAtoms];
        const int parentCount = atomsOf(w, parentAtoms, monsters_);
        const std::uint64_t parentPartition = partitionOf(w, distance_->of(w));
        const bool canAct = worker.player.playerCanAct();
        for (int k = canAct ? 0 : kSearchEntryCount - 1; k < kSearchEntryCount; ++k) {
            const std::uint8_t code = kSearchEntries[k];
            int steps = 0;
            const EntryEnd end = worker.player.play(code, steps);
            ++played;
            if (end == EntryEnd::solved) {
                out.solved = true;
                out.solvedSource = static_cast<std::uint32_t>(i);
                out.solvedEntry = code;
            }
            // A state that cannot lead to a solve within the entries allowed is dropped.
            const bool keep = end == EntryEnd::atRest && from.depth + 1 + distance_->columnsToGo(w) <=
                                                             static_cast<std::uint32_t>(options_.maxEntries) &&
                              !provablyLost(w);
            std::uint32_t distance = 0;
            int count = 0;
            std::uint64_t partition = 0;
            if (keep) {
                distance = distance_->of(w);
                count = atomsOf(w, atoms, monsters_);
                partition = partitionOf(w, distance);
            }
            codec_->capture(w, child);
            const std::size_t n = codec_->differences(parent, child, changed);
            codec_->applyChanged(parent, changed, n, w);  // the parent again, for the next entry
            if (out.solved) break;
            if (!keep) continue;
            const std::uint64_t hash = codec_->hashAfter(from.hash, parent, child, changed, n);
            if (visited_.contains(hash)) continue;
            const std::size_t blob = out.blobs.size();
            codec_->encode(child, out.blobs);
            Child c{hash, partition, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(blob),
                    static_cast<std::uint32_t>(out.atoms.size()), static_cast<std::uint16_t>(out.blobs.size() - blob),
                    static_cast<std::uint16_t>(distance), static_cast<std::uint8_t>(count), code,
                    partition == parentPartition && count == parentCount, {}};
            for (int a = 0; a < count && c.samePartition; ++a) {
                if (atoms[a] != parentAtoms[a]) c.changed[a / 64] |= std::uint64_t{1} << (a % 64);
            }
            out.children.push_back(c);
            out.atoms.insert(out.atoms.end(), atoms, atoms + count);
        }
    }
    out.played = played;
}

void NoveltySearch::expand(const std::vector<Open>& batch, std::vector<Slice>& slices) {
    nextSlice_ = 0;
    firstSolvedSlice_ = kNoSlice;
    auto work = [&](Worker& worker) {
        for (;;) {
            const std::size_t s = nextSlice_.fetch_add(1);
            if (s >= slices.size()) return;
            if (s > firstSolvedSlice_.load()) continue;  // cannot give the first solution
            expandSlice(worker, batch, s, slices[s]);
            if (slices[s].solved) {
                std::size_t seen = firstSolvedSlice_.load();
                while (s < seen && !firstSolvedSlice_.compare_exchange_weak(seen, s)) {
                }
            }
        }
    };
    const std::size_t helpers = std::min(workers_.size(), slices.size()) - 1;
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t <= helpers; ++t) pool.emplace_back([&, t] { work(*workers_[t]); });
    work(*workers_[0]);
    for (std::thread& t : pool) t.join();
    // Counted up to the first solve only: slices after it may or may not
    // have run, by the threads' timing.
    const std::size_t last = std::min(firstSolvedSlice_.load(), slices.size() - 1);
    long long played = 0;
    for (std::size_t s = 0; s <= last; ++s) played += slices[s].played;
    explored_.fetch_add(played, std::memory_order_relaxed);
}

void NoveltySearch::merge(const std::vector<Open>& batch, std::vector<Slice>& slices) {
    for (Slice& s : slices) {
        for (const Child& c : s.children) {
            if (!visited_.insert(c.hash)) continue;
            const auto node = static_cast<std::uint32_t>(parent_.size());
            parent_.push_back(batch[c.source].node);
            entry_.push_back(c.entry);
            const int novelty = novelty_->evaluate(c.partition, s.atoms.data() + c.atoms, c.atomCount,
                                                  c.samePartition ? c.changed : nullptr);
            const std::uint64_t offset = arena_.add(s.blobs.data() + c.blob, c.words);
            open_.push_back(Open{keyOf(novelty, c.distance, node), c.hash, offset, node, c.words,
                                 static_cast<std::uint16_t>(batch[c.source].depth + 1)});
            std::push_heap(open_.begin(), open_.end(), later);
        }
        std::vector<std::uint64_t>().swap(s.blobs);
        std::vector<std::uint32_t>().swap(s.atoms);
        std::vector<Child>().swap(s.children);
    }
}

std::vector<std::uint8_t> NoveltySearch::pathTo(std::uint32_t node) const {
    std::vector<std::uint8_t> path;
    for (; node != 0; node = parent_[node]) path.push_back(entry_[node]);
    std::reverse(path.begin(), path.end());
    return path;
}

void NoveltySearch::report(int depth) {
    if (!options_.progress) return;
    const double now = elapsed();
    if (now - lastReport_ < 1.0) return;
    lastReport_ = now;
    SolveProgress p;
    p.depth = depth;
    p.explored = explored_.load(std::memory_order_relaxed);
    p.states = static_cast<long long>(visited_.size());
    p.frontier = static_cast<long long>(open_.size());
    p.seconds = now;
    p.statesPerSecond = now > 0 ? static_cast<double>(p.explored) / now : 0;
    p.memoryBytes = memoryInUse();
    options_.progress(p);
}

SolveOutcome NoveltySearch::run() {
    SolveOutcome out;
    out.narrowedAt = 1;  // whatever it finds is not proven shortest
    auto finish = [&](SolveResult result, const char* why) {
        out.result = result;
        if (why) out.why = why;
        out.explored = explored_.load();
        out.states = static_cast<long long>(visited_.size());
        out.seconds = elapsed();
        return out;
    };
    workers_.push_back(std::make_unique<Worker>());
    int rootSteps = 0;
    if (start_.startRoot(workers_[0]->player, rootSteps) != EntryEnd::atRest ||
        provablyLost(workers_[0]->player.world())) {
        // Solved, lost or stuck at once: the other searches say which.
        return finish(SolveResult::gaveUp, "the search starts at no state at rest it can win from");
    }
    const World& root = workers_[0]->player.world();
    codec_ = std::make_unique<StateCodec>(root);
    distance_ = std::make_unique<PotDistance>(root);
    novelty_ = std::make_unique<NoveltyTable>(std::min<std::size_t>(std::size_t{16} << 20, options_.maxMemoryBytes / 32));
    const std::size_t image = codec_->words() * 8;
    mostAtoms_ = std::min<std::size_t>(kMostAtoms, 2 * static_cast<std::size_t>(root.objects.objectCount));
    const std::size_t perWorker = sizeof(Worker) + sizeof(World) + 3 * image;
    const int threads = std::max(1, options_.threads > 0 ? options_.threads : defaultSolverThreads());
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
    // Counted for as many threads as the tool ever runs, so that what the
    // memory decides (which open states are dropped) is the same on any number.
    workerBytes_ = kCountedWorkers * perWorker;
    // A batch's most fits an eighth of the memory (fixed by the cap and the
    // room, never by the threads, so the answer does not change with them).
    while (batchSize_ > kSlice && batchNeed() > options_.maxMemoryBytes / 8) batchSize_ /= 2;
    {
        std::vector<std::uint64_t> rootImage(codec_->words()), blob;
        codec_->capture(root, rootImage.data());
        codec_->encode(rootImage.data(), blob);
        const std::uint64_t hash = codec_->hash(rootImage.data());
        visited_.insert(hash);
        std::uint32_t atoms[kMostAtoms];
        const int count = atomsOf(root, atoms, monsters_);
        const std::uint32_t distance = distance_->of(root);
        novelty_->evaluate(partitionOf(root, distance), atoms, count, nullptr);
        parent_.push_back(0);
        entry_.push_back(0);
        open_.push_back(Open{keyOf(1, distance, 0), hash, arena_.add(blob.data(), blob.size()), 0,
                             static_cast<std::uint16_t>(blob.size()), 0});
    }

    std::vector<Open> batch;
    for (;;) {
        if (cancelled()) return finish(SolveResult::gaveUp, "stopped on request");
        if (elapsed() > options_.maxSeconds) return finish(SolveResult::gaveUp, "stopped at the time limit");
        if (open_.empty()) {
            return finish(SolveResult::gaveUp, dropped_ ? "every state kept was explored" : "every state was explored");
        }
        const std::size_t need = batchNeed();
        if (memoryInUse() + need > options_.maxMemoryBytes && !makeRoom(need)) {
            return finish(SolveResult::gaveUp, "stopped at the memory limit");
        }
        batch.clear();
        while (batch.size() < batchSize_ && !open_.empty()) {
            std::pop_heap(open_.begin(), open_.end(), later);
            batch.push_back(open_.back());
            open_.pop_back();
        }
        std::vector<Slice> slices((batch.size() + kSlice - 1) / kSlice);
        expand(batch, slices);
        const std::size_t solved = firstSolvedSlice_.load();
        if (solved != kNoSlice) {
            const Slice& s = slices[solved];
            std::vector<std::uint8_t> path = pathTo(batch[s.solvedSource].node);
            path.push_back(s.solvedEntry);
            // The search's own memory is handed back before the shortener runs.
            const long long explored = explored_.load();
            const long long states = static_cast<long long>(visited_.size());
            slices.clear();
            std::vector<Open>().swap(open_);
            arena_ = Arena();
            visited_ = VisitedSet();
            ShortenLimits limits;
            limits.maxSeconds = options_.maxSeconds - elapsed();
            limits.threads = static_cast<int>(workers_.size());
            limits.maxMemoryBytes = options_.maxMemoryBytes - memoryInUse();
            limits.cancel = options_.cancel;
            out.solution = shortenRoute(start_, path, limits);
            out.entries = static_cast<int>(out.solution.size());
            explored_ = explored;
            SolveOutcome o = finish(SolveResult::solved, nullptr);
            o.states = states;
            if (!start_.replays(o.solution, o.steps)) {
                o.solution.clear();
                o.entries = 0;
                o.result = SolveResult::gaveUp;
                o.why = "the solution found does not replay (a fault in the solver)";
            }
            return o;
        }
        merge(batch, slices);
        report(batch.back().depth);
    }
}

}  // namespace

SolveOutcome noveltySearch(const SearchStart& start, const SolveOptions& options, int rounds) {
    const Clock::time_point started = Clock::now();
    auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
    // Monsters count by their cells first; where that finds nothing in its
    // share of the time, only by being there or gone.
    bool otherWay = false;
    {
        EntryPlayer player;
        int steps = 0;
        otherWay = start.startRoot(player, steps) == EntryEnd::atRest && hasMonster(player.world());
    }
    MonsterAtoms monsters = MonsterAtoms::byCell;
    SolveOutcome best;
    bool found = false;
    long long states = 0, explored = 0;
    SolveOptions o = options;
    for (int round = 0; round < rounds; ++round) {
        const double left = options.maxSeconds - elapsed();
        if (round > 0 && (left <= 0 || (found && best.entries <= 1))) break;
        // A search for a shorter one gets a few times what the ones before
        // took: where the bound does not help, the time is better spent after it.
        o.maxSeconds = found ? std::min(left, kLaterRoundShare * elapsed() + 2) : otherWay ? left * kFirstWayShare : left;
        const double before = elapsed();
        if (options.progress) {
            o.progress = [&, before](const SolveProgress& p) {
                SolveProgress q = p;
                q.seconds += before;
                q.states += states;
                q.explored += explored;
                q.bestEntries = found ? best.entries : 0;
                options.progress(q);
            };
        }
        SolveOutcome next = NoveltySearch(start, o, monsters).run();
        states += next.states;
        explored += next.explored;
        if (next.result != SolveResult::solved && !found && otherWay && next.why != "stopped on request") {
            best = next;  // what is said if no search is left
            otherWay = false;
            monsters = MonsterAtoms::byPresence;
            continue;
        }
        if (next.result != SolveResult::solved || (found && next.entries >= best.entries)) {
            if (!found) best = next;
            if (found) best.why = next.why;  // what the search for a shorter one stopped at
            break;
        }
        best = std::move(next);
        found = true;
        otherWay = false;
        o.maxEntries = best.entries - 1;  // then only a shorter one
    }
    best.states = states;
    best.explored = explored;
    best.seconds = elapsed();
    return best;
}

}  // namespace zem
