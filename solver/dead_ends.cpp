// The openings are played one held key at a time, branching as naive play
// does; each different state they reach is first played on into the stored
// solution on a few threads, then, shortest opening first, searched.
#include "solver/dead_ends.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unordered_set>

#include "solver/entry_play.h"
#include "solver/search.h"
#include "solver/state_codec.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kThrow = 32;  // T

struct Candidate {
    std::vector<std::uint8_t> opening;
    bool threw = false;  // its last entry threw what the Zembrilote carried
    bool winnable = false;
    bool near = false;  // shown winnable by reaching a state known winnable
};

// Plays every opening and keeps the first to reach each state.
class Openings {
public:
    Openings(const RoomData& data, const DeadEndPlan& plan) : data_(data), plan_(plan) {}

    std::vector<Candidate> run(int& openings) {
        int steps = 0;
        if (player_.start(data_, steps, plan_.seed) != EntryEnd::atRest) return {};
        codec_ = std::make_unique<StateCodec>(player_.world());
        for (auto& image : images_) image.resize(codec_->words());
        std::vector<std::uint64_t>& start = images_[0];
        codec_->capture(player_.world(), start.data());
        seen_.insert(codec_->hash(start.data()));  // the start is no opening
        for (int first = 0; first < kSearchEntryCount; ++first) {
            codec_->apply(start.data(), player_.world());
            std::vector<std::uint8_t> one;
            for (int a = 1; a <= plan_.longest; ++a) {
                if (!step(one, kSearchEntries[first])) break;
                codec_->capture(player_.world(), images_[1].data());
                for (int second = 0; second < kSearchEntryCount; ++second) {
                    if (second == first) continue;
                    std::vector<std::uint8_t> two = one;
                    for (int b = 1; b <= plan_.longest; ++b) {
                        if (!step(two, kSearchEntries[second])) break;
                    }
                    codec_->apply(images_[1].data(), player_.world());
                }
            }
        }
        openings = openings_;
        return std::move(found_);
    }

private:
    // One more entry of a held key: the opening it makes, and the same with
    // a throw after it while something is carried. False when play ended.
    bool step(std::vector<std::uint8_t>& opening, std::uint8_t key) {
        opening.push_back(key);
        int steps = 0;
        const int carried = player_.world().game.carriedCount;
        const EntryEnd end = player_.play(key, steps);
        if (!note(opening, end, player_.world().game.carriedCount < carried)) return false;
        if (key != kThrow && player_.world().game.carriedCount > 0) {
            codec_->capture(player_.world(), images_[2].data());
            opening.push_back(kThrow);
            const int before = player_.world().game.carriedCount;
            const EntryEnd thrown = player_.play(kThrow, steps);
            note(opening, thrown, player_.world().game.carriedCount < before);
            opening.pop_back();
            codec_->apply(images_[2].data(), player_.world());
        }
        return true;
    }

    bool note(const std::vector<std::uint8_t>& opening, EntryEnd end, bool threw) {
        ++openings_;
        if (end != EntryEnd::atRest) return false;
        // A dying Zembrilote is a death, not a dead end.
        if (!player_.playerCanAct()) return true;
        codec_->capture(player_.world(), images_[3].data());
        if (seen_.insert(codec_->hash(images_[3].data())).second) found_.push_back(Candidate{opening, threw});
        return true;
    }

    const RoomData& data_;
    const DeadEndPlan& plan_;
    EntryPlayer player_;
    std::unique_ptr<StateCodec> codec_;
    std::vector<std::uint64_t> images_[4];  // the start, the first segment, before a throw, the state noted
    std::unordered_set<std::uint64_t> seen_;
    std::vector<Candidate> found_;
    int openings_ = 0;
};

// One thread's player, and what it shows of the openings' states: whether
// playing on joins the stored solution, or a few entries reach a state
// known winnable.
class Prober {
public:
    Prober(const RoomData& data, const DeadEndPlan& plan, std::span<const std::uint8_t> stored,
           const std::vector<std::size_t>& starts)
        : data_(data), plan_(plan), stored_(stored), starts_(starts) {}

    // Sets the world to the state after the opening; false when play ends first.
    bool reach(std::span<const std::uint8_t> opening) {
        int steps = 0;
        if (player_.start(data_, steps, plan_.seed) != EntryEnd::atRest) return false;
        if (!codec_) {
            codec_ = std::make_unique<StateCodec>(player_.world());
            for (auto& image : images_) image.resize(codec_->words());
        }
        for (const std::uint8_t e : opening) {
            if (player_.play(e, steps) != EntryEnd::atRest) return false;
        }
        return true;
    }

    std::uint64_t hashHere() {
        codec_->capture(player_.world(), images_[3].data());
        return codec_->hash(images_[3].data());
    }

    // Played on into the stored solution from one of its segments, straight
    // on or after walking the opening back: the states at rest on the way of
    // the first that solves go into won.
    bool playsOn(std::span<const std::uint8_t> opening, std::vector<std::uint64_t>& won) {
        if (!reach(opening)) return false;
        std::vector<std::uint64_t>& there = images_[0];
        std::vector<std::uint64_t>& back = images_[1];
        codec_->capture(player_.world(), there.data());
        bool backed = true;
        int steps = 0;
        for (const std::uint8_t e : walkedBack(opening)) {
            if (player_.play(e, steps) != EntryEnd::atRest) {
                backed = false;
                break;
            }
        }
        if (backed) codec_->capture(player_.world(), back.data());
        for (const std::vector<std::uint64_t>* from : {&there, &back}) {
            if (from == &back && !backed) break;
            for (const std::size_t i : starts_) {
                codec_->apply(from->data(), player_.world());
                if (!playOn(stored_.subspan(i), nullptr)) continue;
                // Once more, noting the way.
                codec_->apply(from->data(), player_.world());
                playOn(stored_.subspan(i), &won);
                return true;
            }
        }
        return false;
    }

    // Whether some string of up to kReach entries from the opening's state
    // reaches a state in won.
    bool reachesWon(std::span<const std::uint8_t> opening, const std::unordered_set<std::uint64_t>& won) {
        if (!reach(opening)) return false;
        std::vector<std::vector<std::uint64_t>> layer(1, std::vector<std::uint64_t>(codec_->words()));
        codec_->capture(player_.world(), layer[0].data());
        std::unordered_set<std::uint64_t> seen{codec_->hash(layer[0].data())};
        for (int depth = 0; depth < kReach && !layer.empty(); ++depth) {
            std::vector<std::vector<std::uint64_t>> next;
            for (const std::vector<std::uint64_t>& image : layer) {
                for (const std::uint8_t e : kSearchEntries) {
                    codec_->apply(image.data(), player_.world());
                    int steps = 0;
                    const EntryEnd end = player_.play(e, steps);
                    if (end == EntryEnd::solved) return true;
                    if (end != EntryEnd::atRest || !player_.playerCanAct()) continue;
                    std::vector<std::uint64_t> child(codec_->words());
                    codec_->capture(player_.world(), child.data());
                    const std::uint64_t h = codec_->hash(child.data());
                    if (won.contains(h)) return true;
                    if (seen.insert(h).second && next.size() < kReachWidth) next.push_back(std::move(child));
                }
            }
            layer = std::move(next);
        }
        return false;
    }

    // The states at rest along the stored solution from the start.
    void storedWay(std::vector<std::uint64_t>& won) { wayOf({}, stored_, won); }

    // The states at rest along the entries from the opening's state.
    void wayOf(std::span<const std::uint8_t> opening, std::span<const std::uint8_t> entries,
               std::vector<std::uint64_t>& won) {
        if (!reach(opening)) return;
        won.push_back(hashHere());
        playOn(entries, &won);
    }

private:
    static constexpr int kReach = 4;
    static constexpr std::size_t kReachWidth = 400;

    // Plays entries on from the world as it stands, then waits as play does
    // once they run out; true when that solves. way, when given, gets the
    // states at rest passed.
    bool playOn(std::span<const std::uint8_t> entries, std::vector<std::uint64_t>* way) {
        int steps = 0;
        for (const std::uint8_t e : entries) {
            const EntryEnd end = player_.play(e, steps);
            if (end == EntryEnd::solved) return true;
            if (end != EntryEnd::atRest) return false;
            if (way) way->push_back(hashHere());
        }
        for (int waited = 0; waited < kMaxStepsPerEntry;) {
            const EntryEnd end = player_.play(kNone, waited);
            if (end == EntryEnd::solved) return true;
            if (end != EntryEnd::atRest) return false;
            if (way) way->push_back(hashHere());
        }
        return false;
    }

    const RoomData& data_;
    const DeadEndPlan& plan_;
    std::span<const std::uint8_t> stored_;
    const std::vector<std::size_t>& starts_;
    EntryPlayer player_;
    std::unique_ptr<StateCodec> codec_;
    std::vector<std::uint64_t> images_[4];
};

// Runs job(prober, k) for k in 0 .. count - 1 on the plan's threads.
template <typename Job>
void onThreads(std::size_t count, const DeadEndPlan& plan, const RoomData& data, std::span<const std::uint8_t> stored,
               const std::vector<std::size_t>& starts, const Job& job) {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Prober prober(data, plan, stored, starts);
        for (std::size_t k = next++; k < count; k = next++) job(prober, k);
    };
    const int threads = std::max(1, plan.threads > 0 ? plan.threads : defaultSolverThreads());
    std::vector<std::thread> pool;
    for (int t = 1; t < threads && static_cast<std::size_t>(t) < count; ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
}

bool startsWith(const std::vector<std::uint8_t>& opening, const std::vector<std::uint8_t>& prefix) {
    return prefix.size() <= opening.size() && std::equal(prefix.begin(), prefix.end(), opening.begin());
}

}  // namespace

std::vector<std::uint8_t> walkedBack(std::span<const std::uint8_t> opening) {
    std::vector<std::uint8_t> back;
    for (auto it = opening.rbegin(); it != opening.rend(); ++it) {
        switch (*it) {
            case 72: back.push_back(76); break;  // H, L
            case 76: back.push_back(72); break;
            case 74: back.push_back(75); break;  // J, K
            case 75: back.push_back(74); break;
            case kThrow: break;
            default: back.push_back(*it);
        }
    }
    return back;
}

DeadEndReport findDeadEnds(const RoomData& data, std::span<const std::uint8_t> stored, const DeadEndPlan& plan) {
    DeadEndReport report;
    std::vector<Candidate> candidates = Openings(data, plan).run(report.openings);
    report.states = static_cast<int>(candidates.size());

    // The stored solution's segments, where playing on may join it.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (i == 0 || stored[i] != stored[i - 1]) starts.push_back(i);
    }
    // States known winnable: the stored solution's, and those on the way of
    // every opening that plays on into it.
    std::unordered_set<std::uint64_t> won;
    if (!stored.empty()) {
        std::vector<std::vector<std::uint64_t>> ways(candidates.size());
        onThreads(candidates.size(), plan, data, stored, starts, [&](Prober& p, std::size_t k) {
            candidates[k].winnable = p.playsOn(candidates[k].opening, ways[k]);
        });
        Prober p(data, plan, stored, starts);
        std::vector<std::uint64_t> way;
        p.storedWay(way);
        won.insert(way.begin(), way.end());
        for (const std::vector<std::uint64_t>& w : ways) won.insert(w.begin(), w.end());
    }
    // What is left: a few entries from there to a state known winnable.
    onThreads(candidates.size(), plan, data, stored, starts, [&](Prober& p, std::size_t k) {
        if (!candidates[k].winnable) candidates[k].winnable = candidates[k].near = p.reachesWon(candidates[k].opening, won);
    });

    // Openings that end in a throw first, as a throw is not walked back;
    // then the shortest first, as what follows a lost opening is lost too.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.threw != b.threw) return a.threw;
        return a.opening.size() < b.opening.size();
    });
    Prober prober(data, plan, stored, starts);
    bool grown = false;  // a search found a way since the states were first tried
    for (const Candidate& c : candidates) {
        if (c.winnable) {
            ++(c.near ? report.nearWon : report.playedOn);
            continue;
        }
        if (grown && prober.reachesWon(c.opening, won)) {
            ++report.nearWon;
            continue;
        }
        if (std::any_of(report.lost.begin(), report.lost.end(),
                        [&](const std::vector<std::uint8_t>& lost) { return startsWith(c.opening, lost); })) {
            ++report.below;
            continue;
        }
        if (report.searched >= plan.searches) {
            ++report.notSearched;
            continue;
        }
        SolveOptions options;
        options.seed = plan.seed;
        options.startSteps = c.opening;
        options.maxSeconds = plan.stateSeconds;
        options.maxMemoryBytes = plan.memoryBytes;
        options.maxWidth = plan.width;
        options.threads = plan.threads;
        const SolveOutcome o = solveRoom(data, options);
        if (plan.searched) plan.searched(c.opening, o);
        ++report.searched;
        if (o.result == SolveResult::none) {
            report.lost.push_back(c.opening);
        } else if (o.result == SolveResult::solved) {
            ++report.searchedWinnable;
            // The states on its way are winnable too: openings still to come may reach them.
            std::vector<std::uint64_t> way;
            prober.wayOf(c.opening, o.solution, way);
            won.insert(way.begin(), way.end());
            grown = true;
        } else {
            report.unknown.push_back(c.opening);
        }
    }
    return report;
}

}  // namespace zem
