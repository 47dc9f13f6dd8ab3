// Best-first over macro moves: the queue, the store of states and how each
// was reached, the batches and their merge.
#include "solver/macro_search.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <thread>

#include "playfield/kinds.h"
#include "solver/entry_play.h"
#include "solver/lost_state.h"
#include "solver/macro_moves.h"
#include "solver/search_start.h"
#include "solver/state_codec.h"
#include "world/world.h"

namespace zem {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kBatch = 32;                      // states expanded together
constexpr std::size_t kStoreChunkWords = std::size_t{1} << 21;  // 16 MB a piece of the store
constexpr double kDefaultWeight = 2.0;
// Among monsters, states merge by the square of this many cells each
// monster is in, and waits of these many entries are moves.
constexpr int kMonsterZone = 8;
constexpr int kMonsterWaits[] = {4, 16};
constexpr int kBusyEntries = 4;
constexpr int kBusyEntriesBeforeBlast = 2;  // a throw is many moves, each with a fuse of its own
constexpr double kWeightAfterSolution = 0.75;  // the guess counts less each time a solution is found
// After a solution, the search looks on for a shorter one while it finds
// one within this many times the states it took to the first (at least
// kLeastLookingOn): counted in states, so the answer does not depend on the
// machine.
constexpr std::size_t kLookingOn = 2;
constexpr std::size_t kLeastLookingOn = 2000;        // entries played one by one while the room settles
constexpr std::size_t kMaxWait = 200;  // entries of waiting for the room to come to rest

bool blastAhead(const World& w) {
    for (int i = 1; i < w.objects.playerIndex(); ++i) {
        const MovingObject& o = w.objects[i];
        if (!o.isRemoved() && (o.ruleClass == kClassFuse || o.ruleClass == kClassExplosion)) return true;
    }
    return false;
}

// How far the nearest pot is from resting on the target, in entries at the
// least a push takes: a column a push, a row it has to be lifted two.
int guessLeft(const World& w) {
    const int targetColumn = w.rules.targetLeft / kCellSize + 1;
    const int potRow = w.rules.targetTop / kCellSize + 1 - 2;
    int best = std::numeric_limits<int>::max();
    for (int i = 1; i < w.objects.playerIndex(); ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || o.ruleClass != kClassPot) continue;
        const int guess = std::abs(o.column - targetColumn) + 2 * std::max(0, o.row - potRow);
        best = std::min(best, guess);
    }
    return best == std::numeric_limits<int>::max() ? 0 : best;
}

struct Node {
    std::uint64_t key;
    std::uint64_t blob;   // where its stored form starts
    std::uint32_t parent;
    std::uint32_t path;   // its entries from the parent, in the path store
    std::uint16_t pathLength;
    std::uint16_t busy;   // entries played one by one since the room was last at rest
    std::int32_t entries;
};

struct Queued {
    std::uint32_t f;
    std::uint32_t guess;
    std::uint32_t node;
};

// Best first: fewest entries plus guess, then the smaller guess, then the older.
bool later(const Queued& a, const Queued& b) {
    if (a.f != b.f) return a.f > b.f;
    if (a.guess != b.guess) return a.guess > b.guess;
    return a.node > b.node;
}

// Entries taken to reach a state, by its key; open addressing.
class Reached {
public:
    std::size_t bytes() const { return keys_.capacity() * 12; }
    std::size_t bytesAfter(std::size_t more) const {
        return (count_ + more) * 2 > keys_.size() ? std::max<std::size_t>(1024, keys_.size() * 2) * 12 : 0;
    }
    // The entries recorded for key, or -1.
    int find(std::uint64_t key) const {
        if (keys_.empty()) return -1;
        for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == 0) return -1;
            if (keys_[i] == key) return entries_[i];
        }
    }
    void set(std::uint64_t key, int entries) {
        if (key == 0) key = 1;
        if ((count_ + 1) * 2 > keys_.size()) grow();
        for (std::size_t i = slot(key);; i = (i + 1) & (keys_.size() - 1)) {
            if (keys_[i] == 0) {
                keys_[i] = key;
                entries_[i] = entries;
                ++count_;
                return;
            }
            if (keys_[i] == key) {
                entries_[i] = entries;
                return;
            }
        }
    }
    std::size_t size() const { return count_; }

private:
    std::size_t slot(std::uint64_t key) const { return (key * 0x9e3779b97f4a7c15ULL >> 20) & (keys_.size() - 1); }
    void grow() {
        std::vector<std::uint64_t> keys(std::max<std::size_t>(1024, keys_.size() * 2));
        std::vector<std::int32_t> entries(keys.size());
        keys.swap(keys_);
        entries.swap(entries_);
        count_ = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (keys[i] != 0) set(keys[i], entries[i]);
        }
    }
    std::vector<std::uint64_t> keys_;
    std::vector<std::int32_t> entries_;
    std::size_t count_ = 0;
};

std::uint64_t keyOf(std::uint64_t k) { return k == 0 ? 1 : k; }

// What one expansion gave.
struct Child {
    std::uint64_t key;
    std::uint32_t blob;   // into the batch's words
    std::uint32_t path;   // into the batch's entries
    std::uint16_t pathLength;
    std::uint16_t busy;
    std::int32_t entries;
    std::int32_t guess;
};

struct Expansion {
    std::vector<std::uint64_t> words;
    std::vector<std::uint8_t> codes;
    std::vector<Child> children;
    bool solved = false;
    int solvedEntries = 0;
    std::vector<std::uint8_t> solvedPath;
    std::size_t bytes() const {
        return words.capacity() * 8 + codes.capacity() + children.capacity() * sizeof(Child) + solvedPath.capacity();
    }
    void clear() {
        words.clear();
        codes.clear();
        children.clear();
        solved = false;
        solvedPath.clear();
    }
};

struct Worker {
    EntryPlayer player;
    MacroMoves macros;
    std::vector<std::uint64_t> parentImage;
    std::vector<std::uint64_t> childImage;
    std::vector<std::uint8_t> waits;
    Playfield fieldBefore;
    ObjectTable objectsBefore;
};

class MacroSearch {
public:
    MacroSearch(const SearchStart& start, const SolveOptions& options, double weight, bool blind)
        : start_(start), options_(options), weight_(weight > 0 ? weight : kDefaultWeight), blind_(blind) {}
    SolveOutcome run();
    // Whether states were merged that differ in where monsters stand.
    bool mergedMonsters() const { return mergedMonsters_.load(); }

private:
    double elapsed() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }
    bool cancelled() const { return options_.cancel && options_.cancel->load(std::memory_order_relaxed); }
    std::size_t memoryInUse() const;
    std::uint64_t keyOfState(const World& w, const std::uint64_t* image) const;
    bool stillAtRest(Worker& worker);
    void expand(Worker& worker, std::uint32_t node, Expansion& out);
    void offer(Worker& worker, EntryEnd end, const std::uint8_t* codes, int length, int entries, int busy,
               Expansion& out);
    std::uint64_t store(const std::uint64_t* words, std::size_t count);
    const std::uint64_t* stored(std::uint64_t at) const {
        return store_[static_cast<std::size_t>(at / kStoreChunkWords)].data() + at % kStoreChunkWords;
    }
    std::vector<std::uint8_t> pathTo(std::uint32_t node) const;
    void report(int entries, bool force);

    const SearchStart& start_;
    const SolveOptions& options_;
    double weight_;
    const bool blind_;  // merge states that differ only in where monsters stand
    mutable std::atomic<bool> mergedMonsters_{false};
    int bound_ = 0;  // the most entries a solution may take
    Clock::time_point started_ = Clock::now();
    double lastReport_ = 0;
    std::unique_ptr<StateCodec> codec_;
    std::vector<std::unique_ptr<Worker>> workers_;
    std::size_t workerBytes_ = 0;
    std::vector<std::vector<std::uint64_t>> store_;
    std::vector<Node> nodes_;
    std::vector<std::uint8_t> paths_;
    std::vector<Queued> queue_;
    Reached reached_;
    std::vector<Expansion> batch_ = std::vector<Expansion>(kBatch);
    std::atomic<long long> explored_{0};
};

std::size_t MacroSearch::memoryInUse() const {
    std::size_t batch = 0;
    for (const Expansion& e : batch_) batch += e.bytes();
    return store_.size() * kStoreChunkWords * 8 + store_.capacity() * sizeof(store_[0]) +
           nodes_.capacity() * sizeof(Node) + paths_.capacity() + queue_.capacity() * sizeof(Queued) +
           reached_.bytes() + batch + workerBytes_;
}

std::uint64_t MacroSearch::store(const std::uint64_t* words, std::size_t count) {
    if (store_.empty() || store_.back().size() + count > kStoreChunkWords) {
        store_.emplace_back();
        store_.back().reserve(kStoreChunkWords);
    }
    std::vector<std::uint64_t>& piece = store_.back();
    const std::uint64_t at = (store_.size() - 1) * kStoreChunkWords + piece.size();
    piece.insert(piece.end(), words, words + count);
    return at;
}

std::uint64_t MacroSearch::keyOfState(const World& w, const std::uint64_t* image) const {
    const bool quiet = roomLooksQuiet(w);
    const bool blind = blind_ && !quiet && monsterLeft(w) && w.objects[w.objects.playerIndex()].state == 0;
    if (blind) mergedMonsters_.store(true, std::memory_order_relaxed);
    if (!quiet && !blind) return keyOf(codec_->hash(image));
    // At rest, where the Zembrilote stands within its walk region does not
    // count; among monsters, where they are neither.
    std::array<bool, kMaxObjects + 1> left{};
    left[static_cast<std::size_t>(w.objects.playerIndex())] = true;
    for (int i = 1; blind && i < w.objects.playerIndex(); ++i) {
        const MovingObject& o = w.objects[i];
        if (!o.isRemoved() && (kRuleClasses[o.ruleClass].traits & kMonster) != 0) left[static_cast<std::size_t>(i)] = true;
    }
    const std::uint64_t mark = static_cast<std::uint64_t>(MacroMoves::regionMarkOf(w)) + 1;
    std::uint64_t zones = 0;
    for (int i = 1; blind && i < w.objects.playerIndex(); ++i) {
        // Only roughly where each monster is: waiting for one to come or go
        // then makes a state of its own.
        const MovingObject& o = w.objects[i];
        if (!left[static_cast<std::size_t>(i)]) continue;
        const std::uint64_t zone = (static_cast<std::uint64_t>(i) << 24) | (static_cast<std::uint64_t>(o.column / kMonsterZone) << 16) |
                                   (static_cast<std::uint64_t>(o.row / kMonsterZone) << 8) | o.state;
        zones += (zone + 1) * 0x9fb21c651e98df25ULL ^ (zone >> 7);
    }
    return keyOf(codec_->hashWithout(image, left, false) + mark * 0xd6e8feb86659fd93ULL + 0x5bd1e995ULL + zones);
}

// Whether a step without a command moves nothing but the Zembrilote's looks:
// the objects alone cannot tell a thrown item still settling, say.
bool MacroSearch::stillAtRest(Worker& worker) {
    World& w = worker.player.world();
    worker.fieldBefore = w.field;
    worker.objectsBefore = w.objects;
    const int carried = w.game.carriedCount;
    int steps = 0;
    const EntryEnd end = worker.player.play(0, steps);
    explored_.fetch_add(1, std::memory_order_relaxed);
    bool same = end == EntryEnd::atRest && w.field.cells == worker.fieldBefore.cells &&
                w.game.carriedCount == carried;
    for (int i = 1; same && i < w.objects.playerIndex(); ++i) {
        const MovingObject& a = w.objects[i];
        const MovingObject& b = worker.objectsBefore[i];
        same = a.column == b.column && a.row == b.row && a.subX == b.subX && a.subY == b.subY &&
               a.direction == b.direction && a.savedDirection == b.savedDirection && a.speed == b.speed &&
               a.savedSpeed == b.savedSpeed && a.state == b.state && a.pushed == b.pushed &&
               a.ruleClass == b.ruleClass && a.kind == b.kind && a.bounds == b.bounds;
    }
    codec_->apply(worker.parentImage.data(), w);
    return same;
}

void MacroSearch::offer(Worker& worker, EntryEnd end, const std::uint8_t* codes, int length, int entries,
                        int busy, Expansion& out) {
    World& w = worker.player.world();
    if (end == EntryEnd::solved && entries <= bound_) {
        if (!out.solved || entries < out.solvedEntries) {
            out.solved = true;
            out.solvedEntries = entries;
            out.solvedPath.assign(codes, codes + length);
        }
        return;
    }
    if (end != EntryEnd::atRest || entries >= bound_ || provablyLost(w)) return;
    if (roomLooksQuiet(w)) settleLooks(w);
    codec_->capture(w, worker.childImage.data());
    Child c;
    c.key = keyOfState(w, worker.childImage.data());
    c.blob = static_cast<std::uint32_t>(out.words.size());
    codec_->encode(worker.childImage.data(), out.words);
    c.path = static_cast<std::uint32_t>(out.codes.size());
    out.codes.insert(out.codes.end(), codes, codes + length);
    c.pathLength = static_cast<std::uint16_t>(length);
    c.busy = static_cast<std::uint16_t>(busy);
    c.entries = entries;
    c.guess = guessLeft(w);
    out.children.push_back(c);
}

void MacroSearch::expand(Worker& worker, std::uint32_t index, Expansion& out) {
    const Node node = nodes_[index];
    World& w = worker.player.world();
    codec_->decode(stored(node.blob), worker.parentImage.data());
    codec_->apply(worker.parentImage.data(), w);
    long long played = 0;
    const bool canAct = worker.player.playerCanAct();
    if (!canAct || monsterLeft(w)) {
        // What monsters do depends on every step: every entry on its own,
        // and the moves played whole, walk and all.
        for (int k = canAct ? 0 : kSearchEntryCount - 1; k < kSearchEntryCount; ++k) {
            const std::uint8_t code = kSearchEntries[k];
            int steps = 0;
            const EntryEnd end = worker.player.play(code, steps);
            ++played;
            offer(worker, end, &code, 1, node.entries + 1, 0, out);
            codec_->apply(worker.parentImage.data(), w);
        }
        if (canAct) {
            // Waiting for a monster to come or go.
            for (const int wait : kMonsterWaits) {
                std::vector<std::uint8_t>& waits = worker.waits;
                waits.clear();
                int steps = 0;
                EntryEnd end = EntryEnd::atRest;
                while (end == EntryEnd::atRest && static_cast<int>(waits.size()) < wait &&
                       node.entries + static_cast<int>(waits.size()) < bound_) {
                    end = worker.player.play(0, steps);
                    waits.push_back(0);
                }
                played += static_cast<long long>(waits.size());
                offer(worker, end, waits.data(), static_cast<int>(waits.size()),
                      node.entries + static_cast<int>(waits.size()), 0, out);
                codec_->apply(worker.parentImage.data(), w);
            }
        }
        if (canAct) {
            worker.macros.generate(w);
            for (const MacroMove& m : worker.macros.moves()) {
                if (m.length < 2 || node.entries + m.walk + 1 > bound_) continue;
                int steps = 0, count = 0;
                const EntryEnd end = worker.macros.play(worker.player, m, false, steps, count);
                played += count;
                offer(worker, end, worker.macros.entries(m), count, node.entries + count, 0, out);
                codec_->apply(worker.parentImage.data(), w);
            }
        }
        explored_.fetch_add(played, std::memory_order_relaxed);
        return;
    }
    const bool quiet = roomLooksQuiet(w) && stillAtRest(worker);
    if (!quiet) {
        // Something falls, breaks or burns: waiting for the room to come to
        // rest is one move; the others are played whole, walk and all.
        // Waiting takes no command, or paces a cell aside and back, which
        // takes fewer entries.
        const int aside = stepAside(w);
        for (int pace = 0; pace < (aside >= 0 ? 2 : 1); ++pace) {
            std::vector<std::uint8_t>& waits = worker.waits;
            waits.clear();
            int steps = 0;
            EntryEnd end = EntryEnd::atRest;
            while (end == EntryEnd::atRest && waits.size() < kMaxWait &&
                   node.entries + static_cast<int>(waits.size()) < bound_) {
                const std::uint8_t code =
                    pace == 0 ? 0 : entryOfDirection(waits.size() % 2 == 0 ? aside : aside ^ 1);
                end = worker.player.play(code, steps);
                waits.push_back(code);
                if (end == EntryEnd::atRest && roomLooksQuiet(w)) break;
            }
            played += static_cast<long long>(waits.size());
            offer(worker, end, waits.data(), static_cast<int>(waits.size()),
                  node.entries + static_cast<int>(waits.size()), 0, out);
            codec_->apply(worker.parentImage.data(), w);
        }
        int steps = 0;
        // And, unless only a rock or balloon breaks that nothing rests on,
        // the first few entries on their own: walking off while it settles
        // is often shorter than waiting first, and safer.
        const bool harmless = onlyBreaking(w);
        const int busy = blastAhead(w) ? kBusyEntriesBeforeBlast : kBusyEntries;
        for (int k = 0; !harmless && node.busy < busy && k < kSearchEntryCount; ++k) {
            const std::uint8_t code = kSearchEntries[k];
            const EntryEnd one = worker.player.play(code, steps);
            ++played;
            offer(worker, one, &code, 1, node.entries + 1, node.busy + 1, out);
            codec_->apply(worker.parentImage.data(), w);
        }
        explored_.fetch_add(played, std::memory_order_relaxed);
        return;
    }
    worker.macros.generate(w);
    for (const MacroMove& m : worker.macros.moves()) {
        if (node.entries + m.walk + 1 > bound_) continue;
        int steps = 0, count = 0;
        const EntryEnd end = worker.macros.play(worker.player, m, quiet, steps, count);
        played += count;
        offer(worker, end, worker.macros.entries(m), count, node.entries + count, 0, out);
        codec_->apply(worker.parentImage.data(), w);
    }
    explored_.fetch_add(played, std::memory_order_relaxed);
}

std::vector<std::uint8_t> MacroSearch::pathTo(std::uint32_t node) const {
    std::vector<std::vector<std::uint8_t>> pieces;
    while (node != 0) {
        const Node& n = nodes_[node];
        pieces.emplace_back(paths_.begin() + n.path, paths_.begin() + n.path + n.pathLength);
        node = n.parent;
    }
    std::vector<std::uint8_t> codes;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) codes.insert(codes.end(), it->begin(), it->end());
    return codes;
}

void MacroSearch::report(int entries, bool force) {
    if (!options_.progress) return;
    const double now = elapsed();
    if (!force && now - lastReport_ < 1.0) return;
    lastReport_ = now;
    SolveProgress p;
    p.depth = entries;
    p.explored = explored_.load();
    p.states = static_cast<long long>(nodes_.size());
    p.frontier = static_cast<long long>(queue_.size());
    p.seconds = now;
    p.statesPerSecond = now > 0 ? static_cast<double>(p.explored) / now : 0;
    p.memoryBytes = memoryInUse();
    options_.progress(p);
}

SolveOutcome MacroSearch::run() {
    SolveOutcome out;
    out.narrowedAt = 1;  // never a proof
    auto finish = [&](SolveResult result, const char* why) {
        // Stopped looking for a shorter one: the best found stands, and why
        // it stopped is kept.
        if (!out.solution.empty()) result = SolveResult::solved;
        out.result = result;
        if (why) out.why = why;
        out.explored = explored_.load();
        out.states = static_cast<long long>(nodes_.size());
        out.seconds = elapsed();
        return out;
    };
    const int threads = std::max(1, options_.threads > 0 ? options_.threads : defaultSolverThreads());
    bound_ = options_.maxEntries;
    workers_.push_back(std::make_unique<Worker>());
    int rootSteps = 0;
    const EntryEnd rootEnd = start_.startRoot(workers_[0]->player, rootSteps);
    if (rootEnd != EntryEnd::atRest) {
        // The whole search says what such a start is; this one has nothing to add.
        return finish(SolveResult::gaveUp, "the search does not start at rest");
    }
    World& root = workers_[0]->player.world();
    if (provablyLost(root)) return finish(SolveResult::gaveUp, "the room is lost where the search starts");
    codec_ = std::make_unique<StateCodec>(root);
    // A thread's world and images, and its walk region and moves (at most a
    // few tens of kilobytes).
    const std::size_t perWorker = sizeof(Worker) + sizeof(World) + 2 * codec_->words() * 8 + (std::size_t{64} << 10);
    const int affordable = static_cast<int>(std::max<std::size_t>(1, options_.maxMemoryBytes / 4 / perWorker));
    for (int t = 1; t < std::min({threads, affordable, static_cast<int>(kBatch)}); ++t) {
        workers_.push_back(std::make_unique<Worker>());
        workers_.back()->player.copyFrom(workers_[0]->player);
    }
    for (auto& worker : workers_) {
        worker->parentImage.resize(codec_->words());
        worker->childImage.resize(codec_->words());
    }
    workerBytes_ = workers_.size() * perWorker;

    {
        Worker& w0 = *workers_[0];
        codec_->capture(root, w0.childImage.data());
        std::vector<std::uint64_t> blob;
        codec_->encode(w0.childImage.data(), blob);
        const std::uint64_t key = keyOfState(root, w0.childImage.data());
        nodes_.push_back(Node{key, store(blob.data(), blob.size()), 0, 0, 0, 0, 0});
        reached_.set(key, 0);
        queue_.push_back(Queued{static_cast<std::uint32_t>(weight_ * guessLeft(root)),
                                static_cast<std::uint32_t>(guessLeft(root)), 0});
    }

    std::vector<std::uint32_t> taken;
    int lastEntries = 0;
    std::size_t expanded = 0, firstAt = 0, improvedAt = 0;  // states expanded, to the first and the last solution
    while (true) {
        if (cancelled()) return finish(SolveResult::gaveUp, "stopped on request");
        if (elapsed() > options_.maxSeconds) return finish(SolveResult::gaveUp, "stopped at the time limit");
        if (bound_ < 0) return finish(SolveResult::gaveUp, "the entry limit");
        // The best few, each at most once and only by its cheapest way in.
        taken.clear();
        while (!queue_.empty() && taken.size() < kBatch) {
            std::pop_heap(queue_.begin(), queue_.end(), later);
            const Queued q = queue_.back();
            queue_.pop_back();
            const Node& n = nodes_[q.node];
            if (reached_.find(n.key) < n.entries || n.entries >= bound_) continue;
            taken.push_back(q.node);
        }
        if (taken.empty()) return finish(SolveResult::gaveUp, "every state kept was explored");
        lastEntries = nodes_[taken.front()].entries;
        for (Expansion& e : batch_) e.clear();
        std::atomic<std::size_t> next{0};
        auto work = [&](Worker& worker) {
            for (std::size_t k = next.fetch_add(1); k < taken.size(); k = next.fetch_add(1)) {
                expand(worker, taken[k], batch_[k]);
            }
        };
        std::vector<std::thread> pool;
        const std::size_t helpers = std::min(workers_.size(), taken.size()) - 1;
        for (std::size_t t = 1; t <= helpers; ++t) pool.emplace_back([&, t] { work(*workers_[t]); });
        work(*workers_[0]);
        for (std::thread& t : pool) t.join();

        // A solution: the shortest of the batch, the first of equals. The
        // search goes on for a shorter one, nearer the fewest entries first,
        // while it finds one soon enough.
        expanded += taken.size();
        int bestSolved = -1;
        for (std::size_t k = 0; k < taken.size(); ++k) {
            const Expansion& e = batch_[k];
            if (e.solved && (bestSolved < 0 || e.solvedEntries < batch_[static_cast<std::size_t>(bestSolved)].solvedEntries))
                bestSolved = static_cast<int>(k);
        }
        if (bestSolved >= 0 && batch_[static_cast<std::size_t>(bestSolved)].solvedEntries <= bound_) {
            const Expansion& e = batch_[static_cast<std::size_t>(bestSolved)];
            std::vector<std::uint8_t> solution = pathTo(taken[static_cast<std::size_t>(bestSolved)]);
            solution.insert(solution.end(), e.solvedPath.begin(), e.solvedPath.end());
            int steps = 0;
            if (!start_.replays(solution, steps)) {
                return finish(SolveResult::gaveUp, "the solution found does not replay (a fault in the solver)");
            }
            out.solution = std::move(solution);
            out.entries = static_cast<int>(out.solution.size());
            out.steps = steps;
            bound_ = out.entries - 1;
            if (improvedAt == 0) firstAt = expanded;
            improvedAt = expanded;
            weight_ = std::max(1.0, weight_ * kWeightAfterSolution);
            for (Queued& q : queue_) q.f = static_cast<std::uint32_t>(nodes_[q.node].entries + weight_ * q.guess);
            std::make_heap(queue_.begin(), queue_.end(), later);
        }
        if (improvedAt > 0 && expanded - improvedAt > std::max(kLeastLookingOn, kLookingOn * firstAt)) {
            return finish(SolveResult::solved, nullptr);
        }

        // Room for what the merge may add, before it adds it.
        std::size_t children = 0, words = 0, codes = 0;
        for (const Expansion& e : batch_) {
            children += e.children.size();
            words += e.words.size();
            codes += e.codes.size();
        }
        auto growth = [](std::size_t size, std::size_t capacity, std::size_t more, std::size_t each) {
            return size + more > capacity ? std::max(2 * capacity, size + more) * each : 0;
        };
        const std::size_t need = growth(nodes_.size(), nodes_.capacity(), children, sizeof(Node)) +
                                 growth(queue_.size(), queue_.capacity(), children, sizeof(Queued)) +
                                 growth(paths_.size(), paths_.capacity(), codes, 1) + reached_.bytesAfter(children) +
                                 (words > 0 ? kStoreChunkWords * 8 : 0);
        if (memoryInUse() + need > options_.maxMemoryBytes) return finish(SolveResult::gaveUp, "stopped at the memory limit");

        for (std::size_t k = 0; k < taken.size(); ++k) {
            const Expansion& e = batch_[k];
            for (const Child& c : e.children) {
                const int known = reached_.find(c.key);
                if (known >= 0 && known <= c.entries) continue;
                reached_.set(c.key, c.entries);
                const std::size_t size =
                    (&c + 1 < e.children.data() + e.children.size() ? (&c + 1)->blob : e.words.size()) - c.blob;
                const auto index = static_cast<std::uint32_t>(nodes_.size());
                nodes_.push_back(Node{c.key, store(e.words.data() + c.blob, size), taken[k],
                                      static_cast<std::uint32_t>(paths_.size()), c.pathLength, c.busy, c.entries});
                paths_.insert(paths_.end(), e.codes.begin() + c.path, e.codes.begin() + c.path + c.pathLength);
                const auto f = static_cast<std::uint32_t>(c.entries + weight_ * c.guess);
                queue_.push_back(Queued{f, static_cast<std::uint32_t>(c.guess), index});
                std::push_heap(queue_.begin(), queue_.end(), later);
            }
        }
        report(lastEntries, false);
    }
}

}  // namespace

SolveOutcome macroSearch(const SearchStart& start, const SolveOptions& options, double weight) {
    const auto started = Clock::now();
    auto first = std::make_unique<MacroSearch>(start, options, weight, true);
    SolveOutcome out = first->run();
    // Where monsters stand may matter after all: every state they make
    // differ was dropped, so search again telling them apart.
    if (out.result != SolveResult::gaveUp || out.why != "every state kept was explored" || !first->mergedMonsters()) {
        return out;
    }
    first.reset();
    SolveOptions again = options;
    again.maxSeconds -= std::chrono::duration<double>(Clock::now() - started).count();
    if (again.maxSeconds <= 0) return out;
    SolveOutcome second = MacroSearch(start, again, weight, false).run();
    second.explored += out.explored;
    second.states += out.states;
    second.seconds += out.seconds;
    return second;
}

}  // namespace zem
