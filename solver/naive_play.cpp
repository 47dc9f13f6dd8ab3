// The strings of naive play, shared out to threads as tasks: one task plays a
// wait, then one key held, branching off every second key along the way.
// Tallies are merged in task order, so the report does not depend on the
// threads.
#include "solver/naive_play.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <unordered_map>

#include "playfield/room_record.h"
#include "solver/entry_play.h"
#include "solver/search.h"
#include "solver/state_codec.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::uint8_t kNone = 0;  // the "no command" entry
constexpr int kKeyCount = kSearchEntryCount;
constexpr int kMemoEvery = 4;


struct Task {
    std::size_t room;
    int wait;      // entries of N first
    int key;       // index into kSearchEntries of the key held after it
    bool branch;   // also every second key along the way
    int random;    // > 0: this many random strings instead (first is the index of the first)
    int firstRandom;
};

struct TaskResult {
    NaiveReport report;
};

void count(NaiveTally& t, bool solved, const std::vector<std::uint8_t>& steps, int strings = 1) {
    t.tried += strings;
    if (!solved) return;
    t.solved += strings;
    if (t.example.empty()) t.example = steps;
}

void merge(NaiveTally& into, const NaiveTally& from) {
    into.tried += from.tried;
    into.solved += from.solved;
    if (into.example.empty()) into.example = from.example;
}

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

class Runner {
public:
    Runner(const std::vector<const RoomData*>& rooms, const NaivePlan& plan) : rooms_(rooms), plan_(plan) {}

    TaskResult run(const Task& task) {
        const RoomData& data = *rooms_[task.room];
        TaskResult result;
        if (task.random > 0) {
            playRandom(data, task, result.report.random);
            return result;
        }
        int steps = 0;
        NaiveReport& r = result.report;
        NaiveTally& single = task.wait == 0 ? r.heldAlone : r.afterWait;
        NaiveTally& two = task.wait == 0 ? r.twoSegments : r.afterWait;
        const int seconds = kKeyCount - 1;  // second keys to branch to
        const EntryEnd started = player_.start(data, steps);
        if (started != EntryEnd::atRest) {
            // A room that ends before its first entry: every string ends with it.
            const bool solved = started == EntryEnd::solved;
            count(single, solved, {});
            if (task.branch) count(two, solved, {}, seconds * plan_.longestSegment);
            return result;
        }
        // What the memo knows of a room holds for every string played in it.
        if (task.room != room_) memo_.clear();
        room_ = task.room;
        codec_ = std::make_unique<StateCodec>(player_.world());
        image_.resize(codec_->words());
        probe_.resize(codec_->words());
        std::vector<std::uint8_t> played(static_cast<std::size_t>(task.wait), kNone);
        for (int k = 0; k < task.wait; ++k) {
            const EntryEnd end = player_.play(kNone, steps);
            if (end != EntryEnd::atRest) {
                // Waiting alone ends the room: so does every string that waits longer.
                const bool solved = end == EntryEnd::solved;
                played.resize(static_cast<std::size_t>(k + 1));
                count(single, solved, played);
                if (task.branch) count(two, solved, played, seconds * plan_.longestSegment);
                return result;
            }
        }
        const std::uint8_t key = kSearchEntries[task.key];
        int held = 0;  // steps since the key was first pressed
        bool singleDone = false;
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
                return result;
            }
            if (!singleDone && held >= plan_.holdSteps) {
                count(single, false, played);
                singleDone = true;
            }
            if (branching) {
                codec_->capture(player_.world(), image_.data());
                for (int k = 0; k < kKeyCount; ++k) {
                    if (k == task.key) continue;
                    std::vector<std::uint8_t> steps2 = played;
                    count(two, hold(kSearchEntries[k], steps2), steps2);
                    codec_->apply(image_.data(), player_.world());
                }
            }
        }
        if (!singleDone) count(single, false, played);
        return result;
    }

private:
    // Holds key for holdSteps steps from the world as it stands; true when
    // that solves. steps gets the entries played.
    bool hold(std::uint8_t key, std::vector<std::uint8_t>& steps) {
        std::vector<std::pair<std::uint64_t, int>> seen;
        int n = 0;
        bool solved = false;
        for (int k = 0; n < plan_.holdSteps; ++k) {
            // Looked up at every fourth entry: capturing and hashing cost
            // more than the steps between.
            if (k % kMemoEvery == 0) {
                const int left = plan_.holdSteps - n;
                codec_->capture(player_.world(), probe_.data());
                const std::uint64_t place = codec_->hash(probe_.data()) ^ (std::uint64_t{key} * 0x9e3779b97f4a7c15ULL);
                const auto it = memo_.find(place);
                // An earlier string held this key from here as long or longer and did not solve.
                if (it != memo_.end() && it->second >= left) break;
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
                known = std::max(known, left);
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
            const EntryEnd started = player_.start(data, n);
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
    std::vector<std::uint64_t> image_;  // the state a string branches from
    std::vector<std::uint64_t> probe_;  // the state being held on from
    // A state and the key held from it: the most steps it was held for
    // without solving, by any string of the room so far.
    std::unordered_map<std::uint64_t, int> memo_;
    std::size_t room_ = static_cast<std::size_t>(-1);
};

}  // namespace

bool NaiveReport::falls() const {
    return heldAlone.any() || twoSegments.any() || afterWait.any() ||
           (random.tried > 0 && random.solved * kRandomShare >= random.tried);
}

std::vector<NaiveReport> probeNaivePlay(const std::vector<const RoomData*>& rooms, const NaivePlan& plan) {
    std::vector<Task> tasks;
    constexpr int kRandomPerTask = 25;
    for (std::size_t r = 0; r < rooms.size(); ++r) {
        for (int key = 0; key < kKeyCount; ++key) tasks.push_back(Task{r, 0, key, true, 0, 0});
        for (int wait = 1; wait <= plan.longestWait; ++wait) {
            const bool branch =
                std::find(plan.twoSegmentWaits.begin(), plan.twoSegmentWaits.end(), wait) != plan.twoSegmentWaits.end();
            // N held after a wait is N held alone.
            for (int key = 0; key + 1 < kKeyCount; ++key) tasks.push_back(Task{r, wait, key, branch, 0, 0});
        }
        for (const int wait : plan.twoSegmentWaits) {
            if (wait > plan.longestWait) {
                for (int key = 0; key + 1 < kKeyCount; ++key) tasks.push_back(Task{r, wait, key, true, 0, 0});
            }
        }
        for (int first = 0; first < plan.randomStrings; first += kRandomPerTask) {
            tasks.push_back(Task{r, 0, 0, false, std::min(kRandomPerTask, plan.randomStrings - first), first});
        }
    }
    std::vector<TaskResult> results(tasks.size());
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        Runner runner(rooms, plan);
        for (std::size_t t = next++; t < tasks.size(); t = next++) results[t] = runner.run(tasks[t]);
    };
    const int threads = std::max(1, plan.threads > 0 ? plan.threads : defaultSolverThreads());
    std::vector<std::thread> pool;
    for (int t = 1; t < threads && static_cast<std::size_t>(t) < tasks.size(); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();

    std::vector<NaiveReport> reports(rooms.size());
    for (std::size_t t = 0; t < tasks.size(); ++t) {
        NaiveReport& into = reports[tasks[t].room];
        const NaiveReport& from = results[t].report;
        merge(into.heldAlone, from.heldAlone);
        merge(into.twoSegments, from.twoSegments);
        merge(into.afterWait, from.afterWait);
        merge(into.random, from.random);
    }
    return reports;
}

NaiveReport probeNaivePlay(const RoomData& data, const NaivePlan& plan) {
    return probeNaivePlay(std::vector<const RoomData*>{&data}, plan).front();
}

}  // namespace zem
