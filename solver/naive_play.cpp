// The strings of naive play, as tasks: one task plays a wait, then one key
// held, branching off every second key along the way; a three-segment task
// holds its first key for a few lengths and branches off every second and
// third key, each from a copy of the state the shorter string left. Each
// task plays one seed; the tasks of a room on a seed go to one thread
// together. A hold is cut short where a memo knows its state, where it comes
// back to a state it passed, or where nothing but shut-away monsters still
// moves. Tallies are merged in task order, so the report does not depend on
// the threads.
#include "solver/naive_play.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "playfield/room_record.h"
#include "solver/entry_play.h"
#include "solver/monster_seal.h"
#include "solver/naive_tally.h"
#include "solver/search.h"
#include "solver/state_codec.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::uint8_t kNone = 0;  // the "no command" entry
constexpr int kKeyCount = kSearchEntryCount;
// A held key's state is looked up at every kMemoEvery-th entry: capturing and
// hashing cost more than the steps between. While monsters draw from the
// seed, states meet far more seldom, and are looked up less often.
constexpr int kMemoEvery = 4;
constexpr int kMemoEveryDrawn = 16;
constexpr int kThreeBlock = 10;  // first-segment lengths a three-segment task plays
constexpr int kNever = 1 << 30;  // a memo's "held for ever without solving"

enum class Way { held, random, three };

struct Task {
    std::size_t room;
    std::uint32_t seed;
    bool perString;  // the room is played on several seeds: keep which strings solve
    Way way;
    int wait;      // entries of N first
    int key;       // index into kSearchEntries of the key held after it
    bool branch;   // also every second key along the way
    int random;    // random strings: how many (the first is firstRandom)
    int firstRandom;
    int shortest, longest;  // three segments: the first segment's lengths
};

struct TaskResult {
    NaiveReport report;
    std::vector<NaiveSolve> solves[kNaiveTallies];  // kept when the room is played on several seeds
};

// splitmix64: the same strings on every machine.
std::uint64_t nextRandom64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t seedOf(const RoomData& data) {
    std::uint64_t h = 0x5eedULL;
    for (const std::uint8_t b : data.bytes) h = (h ^ b) * 0x100000001b3ULL;
    return h;
}

// Where a memo keeps what follows a state: the key held or last held, and
// how many segments are left.
std::uint64_t placeKey(std::uint64_t hash, std::uint8_t key, int segmentsLeft) {
    return hash ^ ((std::uint64_t{key} + 1) * 0x9e3779b97f4a7c15ULL) ^ (std::uint64_t(segmentsLeft) * 0xd6e8feb86659fd93ULL);
}

class Runner {
public:
    Runner(const std::vector<const RoomData*>& rooms, const NaivePlan& plan) : rooms_(rooms), plan_(plan) {}

    TaskResult run(const Task& task) {
        TaskResult result;
        result_ = &result;
        task_ = &task;
        if (task.way == Way::random) {
            playRandom(*rooms_[task.room], task, result.report.random);
        } else if (task.way == Way::three) {
            playThree(task, result.report.threeSegments);
        } else {
            playHeld(task, result.report);
        }
        return result;
    }

private:
    // Counts strings that play alike: solved or not, with the entries played.
    void count(NaiveTally& t, bool solved, const std::vector<std::uint8_t>& steps, long long strings = 1) {
        t.tried += strings;
        if (!solved) return;
        t.solved += strings;
        if (t.example.empty()) {
            t.example = steps;
            t.exampleSeed = task_->seed;
        }
        if (task_->perString) {
            result_->solves[placeOf(result_->report, t)].push_back(naiveSolveOf(steps));
        }
    }

    // Sets the room of the task up on its seed and runs to its first entry.
    EntryEnd begin(const Task& task, int& steps) {
        const EntryEnd started = player_.start(*rooms_[task.room], steps, task.seed);
        if (started != EntryEnd::atRest) return started;
        // What the memos know of a room holds for every string played in it,
        // on any seed: the state they key on holds the seed while it matters.
        if (task.room != room_) {
            memo_.clear();
            quiet_.clear();
            codec_ = std::make_unique<StateCodec>(player_.world());
            for (auto& image : images_) image.resize(codec_->words());
        }
        room_ = task.room;
        return started;
    }

    void playHeld(const Task& task, NaiveReport& r) {
        int steps = 0;
        NaiveTally& single = task.wait == 0 ? r.heldAlone : r.afterWait;
        NaiveTally& two = task.wait == 0 ? r.twoSegments : r.afterWait;
        const int seconds = kKeyCount - 1;  // second keys to branch to
        const int branched = task.branch ? seconds * plan_.longestSegment : 0;
        const EntryEnd started = begin(task, steps);
        if (started != EntryEnd::atRest) {
            // A room that ends before its first entry: every string ends with it.
            const bool solved = started == EntryEnd::solved;
            count(single, solved, {});
            if (branched > 0) count(two, solved, {}, branched);
            return;
        }
        std::vector<std::uint8_t> played(static_cast<std::size_t>(task.wait), kNone);
        for (int k = 0; k < task.wait; ++k) {
            const EntryEnd end = player_.play(kNone, steps);
            if (end != EntryEnd::atRest) {
                // Waiting alone ends the room: so does every string that waits longer.
                const bool solved = end == EntryEnd::solved;
                played.resize(static_cast<std::size_t>(k + 1));
                count(single, solved, played);
                if (branched > 0) count(two, solved, played, branched);
                return;
            }
        }
        const std::uint8_t key = kSearchEntries[task.key];
        int held = 0;  // steps since the key was first pressed
        bool singleDone = false;
        std::vector<std::uint64_t>& image = images_[0];
        // Held for holdSteps steps, and on for as long as strings branch off it.
        for (int a = 1;; ++a) {
            const bool branching = task.branch && a <= plan_.longestSegment;
            if (!branching && held >= plan_.holdSteps) break;
            played.push_back(key);
            const EntryEnd end = player_.play(key, held);
            if (end != EntryEnd::atRest) {
                const bool solved = end == EntryEnd::solved;
                if (!singleDone) count(single, solved, played);
                // Every string that switches keys later solves (or ends) here too.
                if (branching) count(two, solved, played, seconds * (plan_.longestSegment - a + 1));
                return;
            }
            if (!singleDone && held >= plan_.holdSteps) {
                count(single, false, played);
                singleDone = true;
            }
            if (branching) {
                codec_->capture(player_.world(), image.data());
                for (int k = 0; k < kKeyCount; ++k) {
                    if (k == task.key) continue;
                    std::vector<std::uint8_t> steps2 = played;
                    count(two, hold(kSearchEntries[k], steps2), steps2);
                    codec_->apply(image.data(), player_.world());
                }
            }
        }
        if (!singleDone) count(single, false, played);
    }

    // X*a Y*b Z held, for the task's X and its lengths a.
    void playThree(const Task& task, NaiveTally& t) {
        const int keys = kKeyCount - 1;
        const long long perFirst = static_cast<long long>(keys) * plan_.longestOfThree * keys;
        int steps = 0;
        const EntryEnd started = begin(task, steps);
        if (started != EntryEnd::atRest) {
            count(t, started == EntryEnd::solved, {}, perFirst * (task.longest - task.shortest + 1));
            return;
        }
        const std::uint8_t key = kSearchEntries[task.key];
        std::vector<std::uint8_t> played;
        for (int a = 1; a <= task.longest; ++a) {
            played.push_back(key);
            const EntryEnd end = player_.play(key, steps);
            if (end != EntryEnd::atRest) {
                // Every string of the task with a first segment this long or longer ends here.
                const int from = std::max(a, task.shortest);
                count(t, end == EntryEnd::solved, played, perFirst * (task.longest - from + 1));
                return;
            }
            if (a >= task.shortest) branchSecond(t, played, task.key);
        }
    }

    // From the world as it stands, after the first segment (first held):
    // every second key held 1 to longestOfThree entries, then every third.
    // The world is put back as it was.
    void branchSecond(NaiveTally& t, const std::vector<std::uint8_t>& played, int first) {
        const int keys = kKeyCount - 1;
        std::vector<std::uint64_t>& image = images_[1];
        codec_->capture(player_.world(), image.data());
        const std::uint64_t place = placeKey(codec_->hash(image.data()), kSearchEntries[first], 2);
        if (quiet_.contains(place)) {
            // An earlier string reached this state the same way: nothing from it solved.
            t.tried += keys * plan_.longestOfThree * keys;
            return;
        }
        const long long solvedBefore = t.solved;
        for (int second = 0; second < kKeyCount; ++second) {
            if (second == first) continue;
            const std::uint8_t key = kSearchEntries[second];
            std::vector<std::uint8_t> steps = played;
            int n = 0;
            for (int b = 1; b <= plan_.longestOfThree; ++b) {
                steps.push_back(key);
                const EntryEnd end = player_.play(key, n);
                if (end != EntryEnd::atRest) {
                    count(t, end == EntryEnd::solved, steps, static_cast<long long>(keys) * (plan_.longestOfThree - b + 1));
                    break;
                }
                branchThird(t, steps, second);
            }
            codec_->apply(image.data(), player_.world());
        }
        if (t.solved == solvedBefore) quiet_.insert(place);
    }

    // Every third key held from the world as it stands; put back after each.
    void branchThird(NaiveTally& t, const std::vector<std::uint8_t>& played, int second) {
        std::vector<std::uint64_t>& image = images_[2];
        codec_->capture(player_.world(), image.data());
        const std::uint64_t place = placeKey(codec_->hash(image.data()), kSearchEntries[second], 1);
        if (quiet_.contains(place)) {
            t.tried += kKeyCount - 1;
            return;
        }
        bool any = false;
        for (int third = 0; third < kKeyCount; ++third) {
            if (third == second) continue;
            std::vector<std::uint8_t> steps = played;
            const bool solved = hold(kSearchEntries[third], steps);
            any = any || solved;
            count(t, solved, steps);
            codec_->apply(image.data(), player_.world());
        }
        if (!any) quiet_.insert(place);
    }

    // Holds key for holdSteps steps from the world as it stands; true when
    // that solves. steps gets the entries played.
    bool hold(std::uint8_t key, std::vector<std::uint8_t>& steps) {
        std::vector<std::pair<std::uint64_t, int>>& seen = seen_;
        seen.clear();
        int n = 0;
        bool solved = false;
        bool forEver = false;  // the hold came back to a state it passed: it plays on in a loop
        // While monsters draw, the seed moves on at every step and no state comes back.
        const bool loops = !seedSteersPlay(player_.world());
        const int every = loops ? kMemoEvery : kMemoEveryDrawn;
        std::vector<std::uint64_t>& probe = images_[3];
        std::vector<std::uint64_t>& after = images_[4];
        // While monsters draw: whether to look, across the entry after each
        // memo look, whether all else stood still. Once the monsters were
        // found not shut away, this hold seldom finds them so later.
        bool lookForStill = !loops;
        for (int k = 0; n < plan_.holdSteps; ++k) {
            if (lookForStill && k % every == 1) {
                // All else stood still through an entry of this key: if the
                // monsters cannot get at it, it stands still for ever.
                codec_->capturePlay(player_.world(), after.data());
                if (codec_->sameButMonsters(probe.data(), after.data())) {
                    if (seal_.shutAway(player_.world(), key)) {
                        forEver = true;
                        break;
                    }
                    lookForStill = false;
                }
            }
            if (k % every == 0) {
                const int left = plan_.holdSteps - n;
                codec_->capturePlay(player_.world(), probe.data());
                const std::uint64_t place = placeKey(codec_->hash(probe.data()), key, 0);
                const auto it = memo_.find(place);
                // An earlier string held this key from here as long or longer and did not solve.
                if (it != memo_.end() && it->second >= left) break;
                if (loops && std::any_of(seen.begin(), seen.end(), [&](const auto& s) { return s.first == place; })) {
                    forEver = true;
                    break;
                }
                seen.emplace_back(place, left);
            }
            steps.push_back(key);
            const EntryEnd end = player_.play(key, n);
            if (end == EntryEnd::solved) solved = true;
            if (end != EntryEnd::atRest) break;
        }
        if (!solved) {
            for (const auto& [place, left] : seen) {
                int& known = memo_[place];
                known = std::max(known, forEver ? kNever : left);
            }
        }
        return solved;
    }

    // A key other than the one before.
    static int nextKey(std::uint64_t& state, int& last) {
        int key = static_cast<int>(nextRandom64(state) % kKeyCount);
        if (key == last) key = (key + 1 + static_cast<int>(nextRandom64(state) % (kKeyCount - 1))) % kKeyCount;
        last = key;
        return key;
    }

    void playRandom(const RoomData& data, const Task& task, NaiveTally& tally) {
        for (int s = 0; s < task.random; ++s) {
            // Seeded by the room itself: the same strings whichever rooms are probed with it.
            std::uint64_t state = seedOf(data) + static_cast<std::uint64_t>(task.firstRandom + s);
            const int segments = 2 + static_cast<int>(nextRandom64(state) % static_cast<std::uint64_t>(plan_.randomSegments - 1));
            std::vector<std::uint8_t> steps;
            int last = -1;
            for (int k = 0; k + 1 < segments; ++k) {
                const int key = nextKey(state, last);
                const int length = 1 + static_cast<int>(nextRandom64(state) % static_cast<std::uint64_t>(plan_.randomLongest));
                steps.insert(steps.end(), static_cast<std::size_t>(length), kSearchEntries[key]);
            }
            const std::uint8_t lastKey = kSearchEntries[nextKey(state, last)];
            int n = 0;
            std::vector<std::uint8_t> played;
            const EntryEnd started = player_.start(data, n, task.seed);
            bool solved = started == EntryEnd::solved;
            if (started == EntryEnd::atRest) {
                EntryEnd end = EntryEnd::atRest;
                for (std::size_t k = 0; k < steps.size() && end == EntryEnd::atRest; ++k) {
                    played.push_back(steps[k]);
                    end = player_.play(steps[k], n);
                }
                for (int held = 0; held < plan_.holdSteps && end == EntryEnd::atRest;) {
                    played.push_back(lastKey);
                    end = player_.play(lastKey, held);
                }
                solved = end == EntryEnd::solved;
            }
            count(tally, solved, played);
        }
    }

    const std::vector<const RoomData*>& rooms_;
    const NaivePlan& plan_;
    EntryPlayer player_;
    std::unique_ptr<StateCodec> codec_;
    // The states strings branch from (by how many segments are played), the
    // state being held on from, and (while monsters draw) the same an entry on.
    std::vector<std::uint64_t> images_[5];
    std::vector<std::pair<std::uint64_t, int>> seen_;
    MonsterSeal seal_;
    // A state and the key held from it: the most steps it was held for
    // without solving, by any string of the room so far.
    std::unordered_map<std::uint64_t, int> memo_;
    // A state and the segments left to branch from it: nothing solved from there.
    std::unordered_set<std::uint64_t> quiet_;
    std::size_t room_ = static_cast<std::size_t>(-1);
    TaskResult* result_ = nullptr;
    const Task* task_ = nullptr;
};

// Whether the seed plays a part in the room: a monster draws from it.
bool drawsFromSeed(const RoomData& data, std::uint32_t seed) {
    EntryPlayer player;
    int steps = 0;
    player.start(data, steps, seed);
    return seedSteersPlay(player.world());
}

void addTasks(std::vector<Task>& tasks, std::size_t r, std::uint32_t seed, bool perString, const NaivePlan& plan) {
    constexpr int kRandomPerTask = 25;
    auto held = [&](int wait, int key, bool branch) {
        tasks.push_back(Task{r, seed, perString, Way::held, wait, key, branch, 0, 0, 0, 0});
    };
    for (int key = 0; key < kKeyCount; ++key) held(0, key, true);
    for (int wait = 1; wait <= plan.longestWait; ++wait) {
        const bool branch =
            std::find(plan.twoSegmentWaits.begin(), plan.twoSegmentWaits.end(), wait) != plan.twoSegmentWaits.end();
        // N held after a wait is N held alone.
        for (int key = 0; key + 1 < kKeyCount; ++key) held(wait, key, branch);
    }
    for (const int wait : plan.twoSegmentWaits) {
        if (wait > plan.longestWait) {
            for (int key = 0; key + 1 < kKeyCount; ++key) held(wait, key, true);
        }
    }
    if (plan.segments >= 3) {
        for (int key = 0; key < kKeyCount; ++key) {
            for (int a = 1; a <= plan.longestOfThree; a += kThreeBlock) {
                tasks.push_back(Task{r, seed, perString, Way::three, 0, key, false, 0, 0, a,
                                     std::min(a + kThreeBlock - 1, plan.longestOfThree)});
            }
        }
    }
    for (int first = 0; first < plan.randomStrings; first += kRandomPerTask) {
        tasks.push_back(Task{r, seed, perString, Way::random, 0, 0, false,
                             std::min(kRandomPerTask, plan.randomStrings - first), first, 0, 0});
    }
}

}  // namespace

bool NaiveReport::falls() const {
    const auto many = [&](const NaiveTally& t) { return t.mostSeeds * kSeedShare > seeds; };
    return many(heldAlone) || many(twoSegments) || many(threeSegments) || many(afterWait) ||
           (random.tried > 0 && random.solved * kRandomShare >= random.tried);
}

std::vector<NaiveReport> probeNaivePlay(const std::vector<const RoomData*>& rooms, const NaivePlan& plan) {
    std::vector<Task> tasks;
    std::vector<NaiveReport> reports(rooms.size());
    const std::vector<std::uint32_t> seeds = plan.seeds.empty() ? std::vector<std::uint32_t>{1} : plan.seeds;
    // The tasks of one room on one seed go to one thread, whose memos then
    // see every string of them; the rooms where monsters draw come first,
    // as they take longest.
    std::vector<std::pair<std::size_t, std::size_t>> drawnGroups, otherGroups;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        const bool drawn = seeds.size() > 1 && drawsFromSeed(*rooms[r], seeds.front());
        reports[r].seeds = drawn ? static_cast<int>(seeds.size()) : 1;
        for (std::size_t s = 0; s < static_cast<std::size_t>(reports[r].seeds); ++s) {
            const std::size_t first = tasks.size();
            addTasks(tasks, r, seeds[s], drawn, plan);
            (drawn ? drawnGroups : otherGroups).emplace_back(first, tasks.size());
        }
    }
    std::vector<std::pair<std::size_t, std::size_t>> groups = std::move(drawnGroups);
    groups.insert(groups.end(), otherGroups.begin(), otherGroups.end());
    std::vector<TaskResult> results(tasks.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Runner runner(rooms, plan);
        for (std::size_t g = next++; g < groups.size(); g = next++) {
            for (std::size_t t = groups[g].first; t < groups[g].second; ++t) results[t] = runner.run(tasks[t]);
        }
    };
    const int threads = std::max(1, plan.threads > 0 ? plan.threads : defaultSolverThreads());
    std::vector<std::thread> pool;
    for (int t = 1; t < threads && static_cast<std::size_t>(t) < groups.size(); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<SeedCounts> counts(rooms.size());
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        const std::size_t r = tasks[t].room;
        for (int k = 0; k < kNaiveTallies; ++k) {
            mergeTally(tallyAt(reports[r], k), tallyAt(results[t].report, k));
            counts[r].add(k, tasks[t].seed, results[t].solves[k]);
        }
    }
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        if (reports[r].seeds > 1) {
            counts[r].finish(reports[r]);
            continue;
        }
        // One seed: the first string to solve is as good as any.
        for (int k = 0; k < kNaiveTallies; ++k) {
            NaiveTally& t = tallyAt(reports[r], k);
            if (!t.any()) continue;
            t.most = t.example;
            t.mostSeed = t.exampleSeed;
            t.mostSeeds = 1;
        }
    }
    return reports;
}

NaiveReport probeNaivePlay(const RoomData& data, const NaivePlan& plan) {
    return probeNaivePlay(std::vector<const RoomData*>{&data}, plan).front();
}

}  // namespace zem
