// Rewind: a rewound play goes on exactly as a play without the rewind (the
// trace of every shipped room across kills, blasts and the dying countdown,
// and the picture in the window), every position's whole state comes back,
// restores from the restart point are passed over, and the rings keep to
// their reach.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/display_host.h"
#include "display/picture_store.h"
#include "display/scaled_copy.h"
#include "assets/asset_source.h"
#include "playfield/room_file.h"
#include "playfield/room_record.h"
#include "world/room_setup.h"
#include "playfield/room_source.h"
#include "rewind/headless_rewinds.h"
#include "rewind/rewind_history.h"
#include "rules/headless_player.h"
#include "rules/room_step.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"
#include "tests/support/room_fixture.h"
#include "world/speed_delay.h"
#include "world/world.h"

namespace zem {
namespace {

std::vector<RoomRecord> shippedRooms() {
    RoomFile file;
    EXPECT_TRUE(file.open(std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", RoomFile::Mode::ReadOnly));
    std::vector<RoomRecord> rooms(static_cast<std::size_t>(file.recordCount()));
    for (int k = 0; k < file.recordCount(); ++k) file.readRecord(k, rooms[static_cast<std::size_t>(k)]);
    return rooms;
}

const std::vector<RoomRecord>& rooms() {
    static const std::vector<RoomRecord> all = shippedRooms();
    return all;
}

// A shipped room's number by its name, so the cases follow a room when the
// set is reordered; 0 (and a failure) when no room has that name.
int roomNamed(const std::string& name) {
    for (std::size_t k = 0; k < rooms().size(); ++k)
        if (rooms()[k].name() == name) return static_cast<int>(k) + 1;
    ADD_FAILURE() << "no shipped room is named " << name;
    return 0;
}

int stepOf(const std::string& line) { return std::stoi(line.substr(8)); }  // {"step":N,...

// A play's trace as it stands after its rewinds: at every rewind the lines
// of the steps taken back are dropped.
struct Play {
    std::vector<std::string> trace;
    HeadlessOutcome outcome;
    int rewinds = 0;
};

Play play(const RoomData& data, const std::vector<std::uint8_t>& steps, std::vector<HeadlessRewind> rewinds,
          RoomHost* drawing = nullptr, const std::function<void(const std::string&)>& each = {}) {
    auto w = std::make_unique<World>();
    Play p;
    HeadlessOptions options;
    options.drawing = drawing;
    options.trace = [&](std::string_view text) {
        std::string line(text);
        if (line.starts_with("{\"rewind\"")) {
            ++p.rewinds;
            const int to = std::stoi(line.substr(line.find("\"to\":") + 5));
            while (!p.trace.empty() && stepOf(p.trace.back()) > to) p.trace.pop_back();
        } else {
            p.trace.push_back(line);
        }
        if (each) each(line);
    };
    if (!rewinds.empty()) addHeadlessRewinds(options, std::move(rewinds), data);
    p.outcome = playHeadless(*w, data, steps, options);
    return p;
}

// The first step of each kind of event in a trace.
struct Events {
    int blast = 0;  // an explosion on the playfield
    int kill = 0;   // the room points change
    int dying = 0;  // the player's dying countdown runs
};

Events eventsOf(const std::vector<std::string>& trace) {
    Events e;
    int points = 0;
    for (const std::string& line : trace) {
        const int step = stepOf(line);
        if (e.blast == 0 && line.find("\"kind\":\"explosie\"") != std::string::npos) e.blast = step;
        const int now = std::stoi(line.substr(line.find("\"roomScore\":") + 12));
        if (e.kill == 0 && now != points) e.kill = step;
        points = now;
        const std::size_t player = line.find("\"kind\":\"hopman\"");
        if (e.dying == 0 && player != std::string::npos &&
            line.compare(line.find("\"state\":", player), 9, "\"state\":2") == 0) {
            e.dying = step;
        }
    }
    return e;
}

// Rewinds just after each event to just before it, and from well after it
// (across a snapshot) to before it; from inside the dying countdown to
// before the death; and every 100 steps a long way back.
std::vector<HeadlessRewind> rewindsAround(const Events& e, int last, bool lost) {
    std::vector<HeadlessRewind> r;
    for (int step : {e.blast, e.kill, e.dying}) {
        if (step < 3) continue;
        r.push_back({step + 1, step - 1});
        r.push_back({std::min(step + 40, last), step - 3});
    }
    if (lost && e.dying > 3) r.push_back({last - 1, e.dying - 2});
    for (int s = 70; s < last; s += 100) r.push_back({s, s - 45});
    std::sort(r.begin(), r.end(), [](const HeadlessRewind& a, const HeadlessRewind& b) { return a.after < b.after; });
    return r;
}

TEST(Rewind, APlayGoesOnAsIfThereHadBeenNoRewind) {
    struct Case {
        int room;
        const char* steps;  // nullptr: the stored solution
    };
    std::vector<Case> cases;
    for (int n = 1; n <= static_cast<int>(rooms().size()); ++n) cases.push_back({n, nullptr});
    cases.push_back({roomNamed("Snail's Pace"), "N"});  // the snail comes for a player who stands still
    cases.push_back({roomNamed("Web"), "N"});           // and the spider

    Events covered;
    int lost = 0;
    for (const Case& c : cases) {
        ASSERT_GT(c.room, 0);
        const RoomRecord& record = rooms()[static_cast<std::size_t>(c.room - 1)];
        std::vector<std::uint8_t> steps = storedSolutionSteps(record);
        if (c.steps != nullptr) {
            std::string message;
            ASSERT_TRUE(parseSteps(c.steps, steps, message)) << message;
        }
        const Play plain = play(record.roomData(), steps, {});
        const Events e = eventsOf(plain.trace);
        const bool died = plain.outcome.result == HeadlessResult::lost;
        const std::vector<HeadlessRewind> rewinds = rewindsAround(e, plain.outcome.steps, died);
        const Play rewound = play(record.roomData(), steps, rewinds);

        const std::string what = "room " + std::to_string(c.room) + (c.steps ? std::string(" ") + c.steps : "");
        EXPECT_EQ(rewound.rewinds, static_cast<int>(rewinds.size())) << what;
        EXPECT_EQ(outcomeJson(rewound.outcome), outcomeJson(plain.outcome)) << what;
        ASSERT_EQ(rewound.trace.size(), plain.trace.size()) << what;
        for (std::size_t k = 0; k < plain.trace.size(); ++k) {
            ASSERT_EQ(rewound.trace[k], plain.trace[k]) << what << ", step " << k + 1;
        }
        covered.blast += e.blast > 0;
        covered.kill += e.kill > 0;
        covered.dying += e.dying > 0;
        lost += died;
    }
    // The shipped rooms must still hold what this is about.
    EXPECT_GT(covered.blast, 0);
    EXPECT_GT(covered.kill, 0);
    EXPECT_GE(lost, 2);
    EXPECT_EQ(covered.dying, lost);
}

const PictureStore& builtPictures() {
    static const PictureStore store = [] {
        PictureStore s;
        s.loadAll(DirectoryAssetSource(builtAssetFolder()));
        return s;
    }();
    return store;
}

std::uint64_t hashOf(const Surface& s) {
    std::uint64_t h = 1469598103934665603ull;
    const std::size_t n = static_cast<std::size_t>(s.width()) * static_cast<std::size_t>(s.height());
    for (std::size_t k = 0; k < n; ++k) h = (h ^ s.data()[k]) * 1099511628211ull;
    return h;
}

// The picture after a rewind is the one the window showed at that step,
// blasted walls and all, and the steps after it draw what they drew then:
// nothing stale is left where an object was.
TEST(Rewind, TheWindowShowsTheStepGoneBackToAndEveryStepAfter) {
    struct Case {
        int room;
        const char* steps;
    };
    // Rooms where a rewind lands on a step in which pushes end (a block's
    // frame moves on after its picture is drawn), blasts clear walls and
    // monsters die; the whole set passes too, at several times the cost.
    std::vector<Case> cases;
    for (const char* name : {"Old Habits", "Demolition Crew", "Showtime", "Slow Fuse", "Powder Trail", "Stacked",
                             "Going Up", "Close Encounters", "Reunion", "Grand Finale"}) {
        cases.push_back({roomNamed(name), nullptr});
    }
    cases.push_back({roomNamed("Snail's Pace"), "N"});
    for (const Case& c : cases) {
        ASSERT_GT(c.room, 0);
        const RoomRecord& record = rooms()[static_cast<std::size_t>(c.room - 1)];
        std::vector<std::uint8_t> steps = storedSolutionSteps(record);
        if (c.steps != nullptr) {
            std::string message;
            ASSERT_TRUE(parseSteps(c.steps, steps, message)) << message;
        }
        Display display(builtPictures());
        DisplayHost host(display);
        World kinds;
        display.buildTables(kinds.kinds);
        display.setScaleShift(kScaleOne);
        std::vector<std::uint64_t> plainWindow{0};
        const Play plain = play(record.roomData(), steps, {}, &host,
                                [&](const std::string&) { plainWindow.push_back(hashOf(display.window())); });
        ASSERT_FALSE(display.window().isNull());
        ASSERT_NE(plainWindow[1], plainWindow.back()) << "the window shows the play";
        const std::vector<HeadlessRewind> rewinds =
            rewindsAround(eventsOf(plain.trace), plain.outcome.steps, plain.outcome.result == HeadlessResult::lost);

        Display again(builtPictures());
        DisplayHost againHost(again);
        again.buildTables(kinds.kinds);
        again.setScaleShift(kScaleOne);
        int mismatches = 0;
        const std::string what = "room " + std::to_string(c.room);
        play(record.roomData(), steps, rewinds, &againHost, [&](const std::string& line) {
            const int step = line.starts_with("{\"rewind\"") ? std::stoi(line.substr(line.find("\"to\":") + 5)) : stepOf(line);
            if (step <= 0) return;  // the picture of the start is drawn before the first step
            if (hashOf(again.window()) != plainWindow[static_cast<std::size_t>(step)] && mismatches++ == 0) {
                ADD_FAILURE() << what << ": the window differs at step " << step << " (" << line.substr(0, 40) << ")";
            }
        });
        EXPECT_EQ(mismatches, 0) << what;
    }
}

// Everything a step may change, for comparing positions whole.
struct FullState {
    ObjectTable objects;
    Playfield field;
    std::array<std::int32_t, kMaxCarried> carried{};
    std::int32_t carriedCount = 0;
    std::int32_t roomScore = 0;
    RulesState rules;
    std::int32_t heldKey = 0, previousKey = 0, stepCommand = 0;
    std::int64_t lastActionTime = 0;
    std::int32_t stepDelay = 0;
    std::int32_t stepPosition = 0;
    std::vector<std::uint8_t> recorded;  // the entries the recording holds so far

    static FullState of(const World& w) {
        FullState s{w.objects,     w.field,           w.game.carried,     w.game.carriedCount,
                    w.game.roomScore, w.rules,        w.game.heldKey,     w.game.previousKey,
                    w.game.stepCommand, w.game.lastActionTime, w.game.stepDelay, w.recorder.stepPosition,
                    {}};
        s.recorded.assign(w.recorder.stepBuffer.begin(), w.recorder.stepBuffer.begin() + (w.recorder.stepPosition - 1));
        return s;
    }
    friend bool operator==(const FullState&, const FullState&) = default;
};

// Holds the key of the next stored entry whenever the player stands in a
// cell; steers by mouse for a while when no key is held.
class EntryKeys final : public StepInput {
public:
    EntryKeys(World& w, std::vector<std::uint8_t> steps) : w_(w), steps_(std::move(steps)) {}
    std::int64_t clock = 1000;
    int step = 0;
    RewindEntry entry;  // what this step's input phase gave

    void waitForStep() override { clock += w_.game.stepDelay; }
    void readInput() override {
        ++step;
        w_.game.previousKey = w_.game.heldKey;
        const MovingObject& p = w_.objects[w_.objects.playerIndex()];
        w_.game.heldKey = p.atCellBoundary() && next_ < steps_.size() ? replayCommandOf(steps_[next_++]) : 0;
        if (w_.game.heldKey == kEndOfReplay) w_.game.heldKey = 0;
        entry = RewindEntry{};
        entry.clockMs = clock;
        entry.heldKey = static_cast<std::uint8_t>(w_.game.heldKey);
    }
    std::int64_t nowMs() const override { return clock; }
    std::int32_t mouseDirection() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = step >= 200 && step < 215 ? 'K' : 0;
        entry.flags = RewindEntry::kMouseAsked;
        entry.mouseKey = static_cast<std::uint8_t>(w_.game.heldKey);
        return w_.game.heldKey;
    }
    void commandKey(std::int32_t key) override {
        if (key >= 'p' && key <= 't') w_.game.stepDelay = speedDelay(key - 'p' + 1);
    }

private:
    World& w_;
    std::vector<std::uint8_t> steps_;
    std::size_t next_ = 0;
};

// Reunion played from its solution's keys while a recording runs, with
// a pause-like restart point, a restore from it half-way (the recording then
// overwrites the entries after it) and the mouse steering a while: every
// position held comes back whole, the overwritten entries included.
TEST(Rewind, EveryPositionComesBackWhole) {
    const int reunion = roomNamed("Reunion");
    ASSERT_GT(reunion, 0);
    const RoomRecord& record = rooms()[static_cast<std::size_t>(reunion - 1)];
    auto w = std::make_unique<World>();
    startRecording(*w);
    setUpRoom(*w, record.roomData());
    drawWholeRoom(*w);
    takeRestartPoint(*w);
    w->game.mouseControl = true;
    EntryKeys input(*w, storedSolutionSteps(record));
    RewindHistory history(RewindLimits{8, 64});
    history.begin(*w, input.clock);
    std::vector<FullState> states{FullState::of(*w)};
    for (int n = 1; n <= 420 && !w->game.solved && !w->game.roomAborted; ++n) {
        if (n == 90) takeRestartPoint(*w);
        if (n == 240) {
            ASSERT_TRUE(restoreRestartPoint(*w));
            history.restored(*w, input.clock);
        } else {
            runRoomStep(*w, input);
            input.entry.stepDelay = static_cast<std::int16_t>(w->game.stepDelay);
            history.record(*w, input.entry);
        }
        states.push_back(FullState::of(*w));
    }
    ASSERT_EQ(history.position() + 1, static_cast<int>(states.size()));
    ASSERT_EQ(history.earliest(), 0);
    ASSERT_GT(states[239].stepPosition, states[240].stepPosition) << "the restore took the recording back";
    const std::vector<int> order = {239, 0, 1, 7, 8, 9, 241, 240, 238, 400, 123, 90, 89, 91, 17, 300};
    for (int p : order) {
        if (p > history.position()) continue;
        history.restoreTo(*w, p);
        EXPECT_TRUE(FullState::of(*w) == states[static_cast<std::size_t>(p)]) << "position " << p;
    }
    for (int p = history.position(); p >= 0; p -= 5) {
        history.restoreTo(*w, p);
        EXPECT_TRUE(FullState::of(*w) == states[static_cast<std::size_t>(p)]) << "position " << p;
    }
}

// One position per step, one for a restore; a step back over a restore
// lands before the step that ended the attempt; nothing before the oldest
// snapshot the ring still holds.
TEST(Rewind, StepsBackPassOverRestoresAndStopAtTheOldestHeld) {
    test::Room room = test::makeRoom({"4444444444", "4L.......4", "4444444444"});
    World& w = room.w();
    RewindHistory h(RewindLimits{4, 8});
    EXPECT_EQ(h.earliest(), -1);
    EXPECT_EQ(h.stepBack(0), -1);
    h.begin(w, 0);
    RewindEntry e;
    for (int n = 0; n < 3; ++n) h.record(w, e);
    h.restored(w, 0);
    for (int n = 0; n < 2; ++n) h.record(w, e);
    EXPECT_EQ(h.position(), 6);
    EXPECT_EQ(h.stepBack(6), 5);
    EXPECT_EQ(h.stepBack(5), 4);
    EXPECT_EQ(h.stepBack(4), 2) << "position 3 only ended the room";
    EXPECT_EQ(h.stepBack(1), 0);
    EXPECT_EQ(h.stepBack(0), -1);

    // Eight snapshots four steps apart reach back 28 to 31 steps.
    for (int n = 0; n < 100; ++n) h.record(w, e);
    EXPECT_EQ(h.position(), 106);
    EXPECT_GE(h.earliest(), 106 - 31);
    EXPECT_LE(h.earliest(), 106 - 28);
    EXPECT_EQ(h.stepBack(h.earliest()), -1);
    h.truncate(90);
    EXPECT_EQ(h.position(), 90);
    EXPECT_EQ(RewindHistory::bytesFor({4, 8}), sizeof(RewindHistory) + 8 * sizeof(RewindSnapshot) + 32 * sizeof(RewindEntry) +
                                                   RewindHistory::kRestartMarks * sizeof(RewindRestartMark));
}

// After a rewind the restart point is the newest one taken at or before
// the position gone back to: where the attempt began, or a resume, whose
// state had moved on into the step after it. A rewind before every one held
// drops it, and the room starts afresh.
TEST(Rewind, TheRestartPointAfterARewindIsTheNewestTakenBeforeIt) {
    test::Room room = test::makeRoom({"4444444444", "4L.......4", "4444444444"});
    World& w = room.w();
    RewindHistory h(RewindLimits{4, 8});
    RewindEntry e;
    const auto step = [&](int n) {
        w.game.roomScore = n;  // marks the state
        h.record(w, e);
    };
    w.game.roomScore = 0;
    takeRestartPoint(w);
    h.begin(w, 0);
    for (int n = 1; n <= 5; ++n) step(n);
    w.game.roomScore = 100;  // a pause in step 6
    takeRestartPoint(w);
    h.restartPointTaken(w);
    for (int n = 6; n <= 12; ++n) step(n);
    w.objects[w.objects.playerIndex()].state = 2;  // dying from here on
    for (int n = 13; n <= 20; ++n) step(n);

    // Deeper and deeper, as rewinds one after another go.
    struct Case {
        int to;
        std::int32_t roomScore;  // of the restart point
    };
    for (const Case c : {Case{17, 100}, Case{6, 100}, Case{5, 0}, Case{0, 0}}) {
        w.restartPoint.valid = false;
        h.truncate(c.to);
        h.restartPointAfterRewind(w);
        ASSERT_TRUE(w.restartPoint.valid) << "to " << c.to;
        EXPECT_EQ(w.restartPoint.room.roomScore, c.roomScore) << "to " << c.to;
        EXPECT_EQ(w.restartPoint.objects[w.objects.playerIndex()].state, 0) << "to " << c.to;
    }

    // Begun with no restart point (none was taken): nothing to go back to.
    dropRestartPoint(w);
    h.begin(w, 0);
    step(1);
    takeRestartPoint(w);
    h.truncate(0);
    h.restartPointAfterRewind(w);
    EXPECT_FALSE(w.restartPoint.valid);
}

}  // namespace
}  // namespace zem
