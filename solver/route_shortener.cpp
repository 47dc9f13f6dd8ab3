// The route is kept as the stored state before each of its entries, with
// its hash; a shortcut is a way from state i to state j (j > i + its
// length) found by a small breadth-first search from state i, and the new
// route is the shortest way along the route and its shortcuts. Searches from
// different states run on different threads, each on its own; they only
// read the route, so what they find is the same on any number of threads.
#include "solver/route_shortener.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "world/world.h"
#include "solver/entry_play.h"
#include "solver/lost_state.h"
#include "solver/search_start.h"
#include "solver/state_codec.h"

namespace zem {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMostLeftOut = 4;   // entries left out at a time
constexpr int kMostRounds = 8;    // of shortcut searches

struct Worker {
    EntryPlayer player;
    std::vector<std::uint64_t> parent, child;
    std::vector<std::uint32_t> changed;
};

// A way from state `from` of the route to state `to` (the route's length:
// the solve) in entries.size() entries.
struct Shortcut {
    std::size_t from;
    std::size_t to;
    std::vector<std::uint8_t> entries;
};

class Shortener {
public:
    Shortener(const SearchStart& start, const ShortenLimits& limits) : start_(start), limits_(limits) {}

    std::vector<std::uint8_t> run(std::vector<std::uint8_t> route);

private:
    // Plays the route from state `from` on, storing the states; false when
    // it does not solve the room. A route that solves early is cut there.
    bool follow(std::vector<std::uint8_t>& route, std::size_t from);
    void cutLoops(std::vector<std::uint8_t>& route);
    bool takeShortcuts(std::vector<std::uint8_t>& route, std::size_t states);
    void searchFrom(Worker& worker, std::size_t from, std::size_t most, std::vector<Shortcut>& found) const;
    bool leaveOut(std::vector<std::uint8_t>& route);
    void put(std::size_t k, Worker& worker) const {
        codec_->decode(blobs_.data() + offsets_[k], worker.parent.data());
        codec_->apply(worker.parent.data(), worker.player.world());
    }
    bool outOfTime() const {
        return (limits_.cancel && limits_.cancel->load(std::memory_order_relaxed)) ||
               std::chrono::duration<double>(Clock::now() - started_).count() > limits_.maxSeconds;
    }

    const SearchStart& start_;
    const ShortenLimits& limits_;
    Clock::time_point started_ = Clock::now();
    std::vector<std::unique_ptr<Worker>> workers_;
    std::unique_ptr<StateCodec> codec_;
    // The state before each entry of the route, stored, and its hash.
    std::vector<std::uint64_t> blobs_;
    std::vector<std::size_t> offsets_;
    std::vector<std::uint64_t> hashes_;
    std::size_t localStates_ = 0;
};

bool Shortener::follow(std::vector<std::uint8_t>& route, std::size_t from) {
    Worker& w = *workers_[0];
    put(from, w);
    blobs_.resize(offsets_[from]);
    offsets_.resize(from);
    hashes_.resize(from);
    for (std::size_t k = from; k < route.size(); ++k) {
        codec_->capture(w.player.world(), w.parent.data());
        offsets_.push_back(blobs_.size());
        codec_->encode(w.parent.data(), blobs_);
        hashes_.push_back(codec_->hash(w.parent.data()));
        int steps = 0;
        const EntryEnd end = w.player.play(route[k], steps);
        if (end == EntryEnd::solved) {
            route.resize(k + 1);
            return true;
        }
        if (end != EntryEnd::atRest) return false;
    }
    return false;
}

void Shortener::cutLoops(std::vector<std::uint8_t>& route) {
    std::unordered_map<std::uint64_t, std::size_t> last;
    for (std::size_t k = 0; k < hashes_.size(); ++k) last[hashes_[k]] = k;
    std::vector<std::uint8_t> cut;
    for (std::size_t k = 0; k < route.size(); ++k) {
        k = last[hashes_[k]];  // the same state comes back there: go on from its last time
        cut.push_back(route[k]);
    }
    if (cut.size() < route.size()) {
        std::vector<std::uint8_t> old = route;
        route = cut;
        if (!follow(route, 0)) {  // cannot happen: the states are the same
            route = old;
            follow(route, 0);
        }
    }
}

void Shortener::searchFrom(Worker& worker, std::size_t from, std::size_t most, std::vector<Shortcut>& found) const {
    // Later states of the route by hash.
    std::unordered_map<std::uint64_t, std::size_t> later;
    for (std::size_t k = from + 1; k < hashes_.size(); ++k) later.try_emplace(hashes_[k], k);
    std::vector<std::uint64_t> blobs;
    std::vector<std::size_t> offsets;
    std::vector<std::uint64_t> hashes;
    std::vector<std::uint32_t> parents;
    std::vector<std::uint8_t> entries;
    std::unordered_set<std::uint64_t> seen{hashes_[from]};
    offsets.push_back(0);
    blobs.insert(blobs.end(), blobs_.begin() + static_cast<std::ptrdiff_t>(offsets_[from]),
                 from + 1 < offsets_.size() ? blobs_.begin() + static_cast<std::ptrdiff_t>(offsets_[from + 1])
                                            : blobs_.end());
    hashes.push_back(hashes_[from]);
    parents.push_back(0);
    entries.push_back(0);
    auto pathOf = [&](std::size_t state, std::uint8_t last) {
        std::vector<std::uint8_t> path{last};
        for (; state != 0; state = parents[state]) path.push_back(entries[state]);
        std::reverse(path.begin(), path.end());
        return path;
    };
    std::unordered_map<std::size_t, bool> reached;  // route states a shortcut already leads to
    World& w = worker.player.world();
    std::size_t depthStart = 0, depthEnd = 1;
    for (std::size_t depth = 1; depthStart < depthEnd; ++depth) {
        for (std::size_t s = depthStart; s < depthEnd; ++s) {
            if (outOfTime()) return;
            codec_->decode(blobs.data() + offsets[s], worker.parent.data());
            codec_->apply(worker.parent.data(), w);
            const bool canAct = worker.player.playerCanAct();
            for (int k = canAct ? 0 : kSearchEntryCount - 1; k < kSearchEntryCount; ++k) {
                const std::uint8_t code = kSearchEntries[k];
                int steps = 0;
                const EntryEnd end = worker.player.play(code, steps);
                const bool lost = end == EntryEnd::atRest && provablyLost(w);
                codec_->capture(w, worker.child.data());
                const std::size_t n = codec_->differences(worker.parent.data(), worker.child.data(), worker.changed.data());
                codec_->applyChanged(worker.parent.data(), worker.changed.data(), n, w);
                if (end == EntryEnd::solved) {
                    // The solve itself, sooner than the route: nothing later can beat it.
                    if (from + depth < hashes_.size()) found.push_back(Shortcut{from, hashes_.size(), pathOf(s, code)});
                    return;
                }
                if (end != EntryEnd::atRest || lost) continue;
                const std::uint64_t hash =
                    codec_->hashAfter(hashes[s], worker.parent.data(), worker.child.data(), worker.changed.data(), n);
                if (!seen.insert(hash).second) continue;
                if (const auto at = later.find(hash); at != later.end() && at->second > from + depth) {
                    if (!reached[at->second]) {
                        reached[at->second] = true;
                        found.push_back(Shortcut{from, at->second, pathOf(s, code)});
                    }
                }
                if (hashes.size() >= most) continue;
                offsets.push_back(blobs.size());
                codec_->encode(worker.child.data(), blobs);
                hashes.push_back(hash);
                parents.push_back(static_cast<std::uint32_t>(s));
                entries.push_back(code);
            }
        }
        depthStart = depthEnd;
        depthEnd = hashes.size();
    }
}

bool Shortener::takeShortcuts(std::vector<std::uint8_t>& route, std::size_t states) {
    const std::size_t count = hashes_.size();
    std::vector<std::vector<Shortcut>> found(count);
    std::atomic<std::size_t> next{0};
    auto work = [&](Worker& worker) {
        for (std::size_t k = next.fetch_add(1); k < count; k = next.fetch_add(1)) searchFrom(worker, k, states, found[k]);
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < workers_.size(); ++t) pool.emplace_back([&, t] { work(*workers_[t]); });
    work(*workers_[0]);
    for (std::thread& t : pool) t.join();
    // The shortest way from the first state to the solve, along the route
    // (one entry a state) and the shortcuts; the earliest on a tie.
    const std::size_t end = count;
    std::vector<std::size_t> best(end + 1, static_cast<std::size_t>(-1));
    std::vector<const Shortcut*> via(end + 1, nullptr);
    best[0] = 0;
    for (std::size_t k = 0; k < end; ++k) {
        if (best[k] + 1 < best[k + 1]) {
            best[k + 1] = best[k] + 1;
            via[k + 1] = nullptr;
        }
        for (const Shortcut& s : found[k]) {
            if (best[k] + s.entries.size() < best[s.to]) {
                best[s.to] = best[k] + s.entries.size();
                via[s.to] = &s;
            }
        }
    }
    if (best[end] >= route.size()) return false;
    std::vector<std::vector<std::uint8_t>> pieces;
    for (std::size_t k = end; k > 0;) {
        if (via[k] == nullptr) {
            pieces.push_back({route[k - 1]});
            --k;
        } else {
            pieces.push_back(via[k]->entries);
            k = via[k]->from;
        }
    }
    std::vector<std::uint8_t> shorter;
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p) shorter.insert(shorter.end(), p->begin(), p->end());
    const std::vector<std::uint8_t> old = route;
    route = shorter;
    if (follow(route, 0)) return true;
    route = old;  // a shortcut that did not play as found: keep what solved
    follow(route, 0);
    return false;
}

bool Shortener::leaveOut(std::vector<std::uint8_t>& route) {
    Worker& w = *workers_[0];
    bool shorter = false;
    for (std::size_t i = 0; i < route.size() && !outOfTime(); ++i) {
        for (int len = 1; len <= kMostLeftOut && i + static_cast<std::size_t>(len) < route.size(); ++len) {
            put(i, w);
            std::size_t k = i + static_cast<std::size_t>(len);
            EntryEnd end = EntryEnd::atRest;
            for (; k < route.size() && end == EntryEnd::atRest; ++k) {
                int steps = 0;
                end = w.player.play(route[k], steps);
            }
            if (end != EntryEnd::solved) continue;
            std::vector<std::uint8_t> candidate(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(i));
            candidate.insert(candidate.end(), route.begin() + static_cast<std::ptrdiff_t>(i) + len,
                             route.begin() + static_cast<std::ptrdiff_t>(k));
            const std::vector<std::uint8_t> old = route;
            route = candidate;
            if (follow(route, i)) {
                shorter = true;
                len = 0;  // from the same state again
                continue;
            }
            route = old;
            follow(route, i);
        }
    }
    return shorter;
}

std::vector<std::uint8_t> Shortener::run(std::vector<std::uint8_t> route) {
    workers_.push_back(std::make_unique<Worker>());
    int steps = 0;
    if (start_.startRoot(workers_[0]->player, steps) != EntryEnd::atRest) return route;
    codec_ = std::make_unique<StateCodec>(workers_[0]->player.world());
    const std::size_t image = codec_->words() * 8;
    // Each search keeps its states, each stored at most whole, and the
    // hashes of their children; the route's states are shared. Fewer
    // states a search where half the memory would not hold one search (so
    // never by the thread count), then fewer threads.
    const std::size_t routeBytes = (route.size() + 1) * (image + 16);
    const std::size_t room = limits_.maxMemoryBytes / 2 > routeBytes ? limits_.maxMemoryBytes / 2 - routeBytes : 0;
    auto perWorker = [&] { return sizeof(World) + 3 * image + localStates_ * (image + 16 + kSearchEntryCount * 64); };
    localStates_ = limits_.localStates;
    while (localStates_ > 64 && perWorker() > room) localStates_ /= 2;
    if (perWorker() > room) localStates_ = 0;
    std::size_t threads = static_cast<std::size_t>(std::max(1, limits_.threads));
    while (threads > 1 && threads * perWorker() > room) --threads;
    for (std::size_t t = 1; t < threads; ++t) {
        workers_.push_back(std::make_unique<Worker>());
        workers_.back()->player.copyFrom(workers_[0]->player);
    }
    for (auto& worker : workers_) {
        worker->parent.resize(codec_->words());
        worker->child.resize(codec_->words());
        worker->changed.resize(codec_->words());
    }
    // The root's state is the first of the route.
    codec_->capture(workers_[0]->player.world(), workers_[0]->parent.data());
    offsets_.push_back(0);
    codec_->encode(workers_[0]->parent.data(), blobs_);
    hashes_.push_back(codec_->hash(workers_[0]->parent.data()));
    const std::vector<std::uint8_t> given = route;
    if (route.empty() || !follow(route, 0)) return given;
    cutLoops(route);
    for (int round = 0; round < kMostRounds && localStates_ > 0 && !outOfTime(); ++round) {
        if (!takeShortcuts(route, localStates_)) break;
    }
    if (!outOfTime()) leaveOut(route);
    return route.size() <= given.size() ? route : given;
}

}  // namespace

std::vector<std::uint8_t> shortenRoute(const SearchStart& start, std::vector<std::uint8_t> route,
                                       const ShortenLimits& limits) {
    return Shortener(start, limits).run(std::move(route));
}

}  // namespace zem
