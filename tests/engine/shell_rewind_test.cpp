// Rewind in the room loop, with the game's own step function and rewind
// history on tiny rooms and scripted keys on a fake clock: Backspace held
// and the menu item, the price, keys taken afresh, where it is off, the
// dying countdown, a restore passed back through, and a recording cut back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "playfield/room_file.h"
#include "playfield/room_record.h"
#include "world/room_setup.h"
#include "playfield/room_source.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "shell/shell.h"
#include "world/solution_recorder.h"
#include "tests/support/fake_services.h"
#include "tests/support/room_fixture.h"
#include "tests/support/scripted_platform.h"

namespace zem {
namespace {

using testing::FakeServices;
using testing::ScriptedPlatform;

struct Spot {
    int column = 0;
    int subX = 0;
    int state = 0;
    friend bool operator==(const Spot&, const Spot&) = default;
};

class ShellRewind : public ::testing::Test {
protected:
    ShellRewind() { setUp(room); }

    void setUp(test::Room& r) {
        w = &r.w();
        shell.reset();
        platform = std::make_unique<ScriptedPlatform>();
        services = std::make_unique<FakeServices>(*w);
        services->realRules = true;
        shell = std::make_unique<Shell>(*w, *platform, *services);
        w->game.stepDelay = 50;
        w->game.score = 200;
        // Where the player was at each position, seen in the wait of the
        // step that reaches it (the input phase moves nobody).
        shell->roomLoop.setStepObserver(
            [](void* self, std::int64_t) {
                auto* t = static_cast<ShellRewind*>(self);
                if (!t->services->history) return;
                const MovingObject& p = t->player();
                t->spots.emplace(t->services->history->position() + 1, Spot{p.column, p.subX, p.state});
            },
            this);
    }
    MovingObject& player() { return w->objects[w->objects.playerIndex()]; }
    Spot spot() { return Spot{player().column, player().subX, player().state}; }
    int position() const { return services->history ? services->history->position() : -1; }
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(services->log.begin(), services->log.end(), line));
    }
    int rewoundSteps() const {
        int n = 0;
        for (const std::string& line : services->log) {
            if (line.starts_with("rewind ") && line != "rewind on" && line != "rewind off") n += std::stoi(line.substr(7));
        }
        return n;
    }
    // Plays until the clock reaches ms; then aborts.
    void playUntil(std::int64_t ms) {
        platform->command(ms, [this] { shell->commands.abort(); });
        shell->roomLoop.playRoom();
    }

    test::Room room = test::makeRoom({
        "444444444444444444444444444444",
        "4............................4",
        "4.L..........................4",
        "4............................4",
        "4............................4",
        "444444444444444444444444444444",
    });
    World* w = nullptr;
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<Shell> shell;
    std::map<int, Spot> spots;  // position -> where the player was
};

// The player walks ten cells (30 steps) and stands; Rewind from the menu
// takes back one second of steps at the speed of play, once per choice.
TEST_F(ShellRewind, RewindFromTheMenuTakesBackOneSecondEachTime) {
    struct Case {
        int speedItem;
        int steps;  // one second of them
    };
    for (const Case c : {Case{3, 20}, Case{5, 7}, Case{2, 40}}) {
        test::Room r = test::makeRoom({"444444444444444444444444444444", "4.L..........................4",
                                       "4............................4", "444444444444444444444444444444"});
        spots.clear();
        setUp(r);
        shell->commands.setSpeed(c.speedItem);
        const std::int64_t step = w->game.stepDelay;
        platform->keyPress(vk::kRight, 100);
        platform->keyRelease(vk::kRight, 100 + step * 27);
        int before = 0;
        Spot expected, resumed;
        services->onResume = [&] { resumed = spot(); };
        // Chosen so that the second of steps reaches back into the walk.
        const std::int64_t at = 100 + step * (26 + c.steps - 4);
        platform->command(at, [&] {
            before = position() + 1;  // the step running now is noted before the rewind
            expected = spots.at(before - c.steps);
            shell->commands.rewind();
        });
        playUntil(at + step * 4);
        const std::string what = "speed item " + std::to_string(c.speedItem);
        EXPECT_EQ(logged("rewind " + std::to_string(c.steps)), 1) << what;
        EXPECT_LT(before - c.steps, 28) << what << ": back into the walk";
        EXPECT_EQ(w->game.score, 200 - 50 - 50) << what << ": the rewind and the abort, once each";
        EXPECT_EQ(logged("resume"), 1) << what;
        EXPECT_EQ(resumed, expected) << what << ": where it was a second before";
    }
}

// Held, Backspace runs the room back one step per step time, drawing each;
// released, play goes on from there with the keys held then taken afresh:
// Right, held all along, walks on at once.
TEST_F(ShellRewind, HeldBackspaceRunsBackStepByStepAndPlayGoesOnFromThere) {
    platform->keyPress(vk::kRight, 100);
    int atPress = 0;
    std::size_t waitsBefore = 0;
    platform->command(1045, [&] {
        atPress = position();
        waitsBefore = platform->waitEndsUs.size();
    });
    platform->keyPress(vk::kBack, 1050);
    platform->keyRelease(vk::kBack, 1050 + 50 * 8 + 25);
    playUntil(1050 + 50 * 20);

    const int back = rewoundSteps();
    EXPECT_GE(back, 8);
    EXPECT_LE(back, 10);
    EXPECT_EQ(logged("rewind 1"), back) << "one step at a time";
    ASSERT_EQ(services->resumedAt.size(), 1u);
    EXPECT_EQ(services->resumedAt[0], atPress + 1 - back);
    EXPECT_EQ(w->game.score, 200 - 50 - 50);
    // The steps back kept the pace of play.
    for (std::size_t k = waitsBefore + 1; k < waitsBefore + static_cast<std::size_t>(back); ++k) {
        EXPECT_GT(platform->waitEndsUs[k] - platform->waitEndsUs[k - 1], 50000) << k;
    }
    // Right was held through the rewind: taken as newly pressed, it walks on
    // at once from where the rewind left the player.
    EXPECT_GE(spot().column, spots.at(services->resumedAt[0]).column + 3);
}

// Nothing to take back before play begins: Backspace does not start the
// room, and the item is off until play begins and again after the room.
TEST_F(ShellRewind, OffWhileTheRoomWaitsForItsFirstKey) {
    bool enabledWaiting = true, enabledPlaying = false;
    int stepsWhileWaiting = -1;
    platform->keyTap(vk::kBack, 100, 30);
    platform->command(300, [&] {
        enabledWaiting = platform->itemEnabled[MenuItem::Rewind];
        stepsWhileWaiting = services->attemptSteps;
    });
    platform->keyTap('X', 400, 20);
    platform->command(700, [&] { enabledPlaying = platform->itemEnabled[MenuItem::Rewind]; });
    playUntil(900);
    EXPECT_FALSE(enabledWaiting);
    EXPECT_EQ(stepsWhileWaiting, 0) << "Backspace did not start the room";
    EXPECT_TRUE(enabledPlaying);
    EXPECT_FALSE(platform->itemEnabled[MenuItem::Rewind]);
    EXPECT_EQ(logged("rewind on"), 1);
}

TEST_F(ShellRewind, OffInShowSolutionAndTheDemo) {
    World fresh;
    FakeServices s{fresh};
    ScriptedPlatform p;
    Shell sh{fresh, p, s};
    s.openRoomFile("ROOMS.DAT");
    s.fillRoomList();
    s.readRoomRecord(17);
    ASSERT_TRUE(sh.dispatcher.startReplayOrWarn());
    s.setUpRoom();
    bool enabled = true;
    p.command(300, [&] { enabled = p.itemEnabled[MenuItem::Rewind]; });
    p.command(400, [&] { sh.commands.rewind(); });
    p.keyTap(vk::kBack, 500, 20);  // like any key, ends the replay
    sh.roomLoop.playRoom();
    EXPECT_FALSE(enabled);
    EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "rewind off"), 1);
    EXPECT_TRUE(std::none_of(s.log.begin(), s.log.end(), [](const std::string& l) { return l == "resume"; }));
    EXPECT_TRUE(fresh.game.stopRoom);
}

// The player walks into a black monster and dies; held through the dying
// countdown, Backspace takes the room back to before the death, and play
// goes on with a living player, for the price of an abort.
TEST_F(ShellRewind, FromTheDyingCountdownToBeforeTheDeath) {
    test::Room r = test::makeRoom({"44444444444444", "4.L......Z...4", "4............4", "44444444444444"});
    setUp(r);
    platform->keyPress(vk::kRight, 100);
    int diedAt = 0;
    bool dying = false;
    platform->command(700, [&] {
        dying = player().state == 2;
        for (const auto& [p, where] : spots) {
            if (where.state == 2) {
                diedAt = p;
                break;
            }
        }
    });
    platform->keyRelease(vk::kRight, 650);
    platform->keyPress(vk::kBack, 710);
    platform->keyRelease(vk::kBack, 710 + 50 * 16);
    playUntil(710 + 50 * 20);
    ASSERT_TRUE(dying) << "the player walked into the monster";
    EXPECT_EQ(w->game.outcome, kOutcomeAbort) << "the countdown did not end the room; the abort did";
    EXPECT_EQ(w->game.score, 200 - 50 - 50) << "the rewind and the abort; no death";
    EXPECT_LT(position(), diedAt);
    EXPECT_EQ(w->restartPoint.objects[w->objects.playerIndex()].state, 0) << "a living restart point";
}

// As a player met it: Backspace held only a few steps of the dying
// countdown, then let go, and the death came anyway; the room then started
// again in the moments before the death, and every try died within two
// seconds. The death after such a rewind starts the room where play began,
// and so does the next one, after a rewind back over the restore into the
// dying before it.
TEST_F(ShellRewind, ADeathAfterARewindIntoTheDyingStartsTheRoomWherePlayBegan) {
    test::Room r = test::makeRoom({"4444444444444444444444", "4.L...............Z..4", "4....................4",
                                   "4444444444444444444444"});
    setUp(r);
    const int start = player().column;
    platform->keyPress(vk::kRight, 100);
    platform->keyRelease(vk::kRight, 1100);
    bool dying = false;
    platform->command(1290, [&] { dying = player().state == 2; });
    platform->keyPress(vk::kBack, 1300);
    platform->keyRelease(vk::kBack, 1300 + 50 * 3 + 25);
    shell->roomLoop.playRoom();
    ASSERT_TRUE(dying) << "the player walked into the monster";
    ASSERT_EQ(rewoundSteps(), 4);
    EXPECT_TRUE(w->game.roomAborted) << "the countdown ended the room";
    EXPECT_EQ(w->game.outcome, kOutcomeNone);
    EXPECT_EQ(w->game.score, 200 - 50 - 50) << "the rewind and the death";
    ASSERT_TRUE(w->restartPoint.valid);
    EXPECT_EQ(w->restartPoint.objects[w->objects.playerIndex()].column, start) << "where play began";
    EXPECT_EQ(w->restartPoint.objects[w->objects.playerIndex()].state, 0);

    // The next attempt: Backspace back over the restore into the dying
    // before it, let go, and the death comes again.
    ASSERT_TRUE(services->restoreRestartPoint());
    w->game.roomAborted = w->game.solved = w->game.stopRoom = false;
    const std::int64_t t = platform->nowMs();
    platform->keyTap('X', t + 100, 20);
    platform->keyPress(vk::kBack, t + 300);
    platform->keyRelease(vk::kBack, t + 300 + 50 * 10 + 25);
    platform->command(t + 6000, [this] { shell->commands.abort(); });
    shell->roomLoop.playRoom();
    EXPECT_GT(rewoundSteps(), 4 + 8);
    EXPECT_TRUE(w->game.roomAborted);
    EXPECT_EQ(w->game.outcome, kOutcomeNone) << "the death ended the room, not the abort";
    EXPECT_EQ(w->game.score, 200 - 50 - 50 - 50 - 50);
    ASSERT_TRUE(w->restartPoint.valid);
    EXPECT_EQ(w->restartPoint.objects[w->objects.playerIndex()].column, start);
}

// A pause is a restart point of the player's own choosing: a rewind to
// after it keeps it, one to before it (the 16 steps since it and more) goes
// back to the start of the attempt.
TEST_F(ShellRewind, ARewindKeepsThePausesBeforeTheMomentItGoesBackTo) {
    struct Case {
        int backSteps;
        bool keepsPause;
    };
    for (const Case c : {Case{4, true}, Case{20, false}}) {
        test::Room r = test::makeRoom({"444444444444444444444444444444", "4.L..........................4",
                                       "4............................4", "444444444444444444444444444444"});
        spots.clear();
        setUp(r);
        const int start = player().column;
        platform->keyPress(vk::kRight, 100);
        platform->keyRelease(vk::kRight, 100 + 50 * 14);
        platform->keyTap('X', 1000, 20);  // pause: standing six cells on
        platform->keyTap('X', 1200, 20);  // resume
        platform->keyPress(vk::kRight, 1400);
        platform->keyRelease(vk::kRight, 1400 + 50 * 6);
        int paused = 0;
        platform->command(1300, [&] { paused = player().column; });
        platform->keyPress(vk::kBack, 2000);
        platform->keyRelease(vk::kBack, 2000 + 50 * (c.backSteps - 1) + 25);
        playUntil(3400);
        const std::string what = std::to_string(c.backSteps) + " steps back";
        ASSERT_EQ(rewoundSteps(), c.backSteps) << what;
        ASSERT_GT(paused, start) << what;
        ASSERT_TRUE(w->restartPoint.valid) << what;
        EXPECT_EQ(w->restartPoint.objects[w->objects.playerIndex()].column, c.keepsPause ? paused : start) << what;
    }
}

// A restore from the restart point joins the next attempt to the one
// before: a rewind goes back through it to the moments before the abort.
TEST_F(ShellRewind, ReachesBackThroughARestoreFromTheRestartPoint) {
    platform->keyPress(vk::kRight, 100);
    platform->keyRelease(vk::kRight, 100 + 50 * 14);
    Spot beforeAbort;
    platform->command(1500, [&] {
        beforeAbort = spot();
        shell->commands.abort();
    });
    shell->roomLoop.playRoom();
    ASSERT_TRUE(w->game.roomAborted);
    const int start = w->restartPoint.objects[w->objects.playerIndex()].column;
    ASSERT_GT(beforeAbort.column, start + 3);

    // The session loop's next attempt at the same room.
    ASSERT_TRUE(services->restoreRestartPoint());
    w->game.roomAborted = w->game.solved = w->game.stopRoom = false;
    EXPECT_EQ(player().column, start);
    platform->keyTap('X', 1700, 20);
    platform->keyPress(vk::kBack, 1850);
    platform->keyRelease(vk::kBack, 1850 + 50 * 6 + 25);
    platform->command(2400, [&] { shell->commands.abort(); });
    shell->roomLoop.playRoom();
    EXPECT_EQ(spot().column, beforeAbort.column) << "standing where it stood before the abort";
    EXPECT_EQ(logged("resume"), 1);
}

// Recording, the player goes the wrong way, rewinds, and walks on to the
// solve: the recording is cut back at the rewind, so it replays straight
// through to the solve with none of the wrong steps in it.
TEST_F(ShellRewind, ARecordingWithRewindsReplaysStraightToTheSolve) {
    // A pot on a ledge; pushed off its right end it falls onto the target.
    const std::vector<std::string_view> rows = {
        "444444444444444", "4.............4", "4...L...Q.....4", "4.............4", "4555555555....4",
        "4.............4", "4.............4", "4.............4", "4.............4", "4444444444A4444",
    };
    test::Room r = test::makeRoom({rows[0], rows[1], rows[2], rows[3], rows[4], rows[5], rows[6], rows[7], rows[8], rows[9]});
    setUp(r);
    startRecording(*w);
    platform->keyPress(vk::kLeft, 100);
    platform->keyRelease(vk::kLeft, 100 + 50 * 8);
    platform->keyPress(vk::kBack, 700);
    platform->keyRelease(vk::kBack, 700 + 50 * 20);
    platform->keyPress(vk::kRight, 1900);
    platform->command(6000, [this] { shell->commands.abort(); });
    shell->roomLoop.playRoom();
    ASSERT_TRUE(w->game.solved) << "the pot reached the target";
    EXPECT_GT(rewoundSteps(), 8);

    const std::vector<std::uint8_t> recorded(w->recorder.stepBuffer.begin(),
                                             w->recorder.stepBuffer.begin() + (w->recorder.stepPosition - 1));
    EXPECT_EQ(std::count(recorded.begin(), recorded.end(), 'H'), 0) << "the wrong way was cut";
    EXPECT_GT(std::count(recorded.begin(), recorded.end(), 'L'), 3);
    RoomData data;
    for (int y = 1; y <= kRoomRows; ++y) {
        for (int x = 1; x <= kRoomColumns; ++x) {
            const char ch = y <= static_cast<int>(rows.size()) && x <= static_cast<int>(rows[static_cast<std::size_t>(y - 1)].size())
                                ? rows[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(x - 1)]
                                : '.';
            data.setGridChar(x, y, static_cast<std::uint8_t>(ch));
        }
    }
    storeRoomCheck(data);
    World replay;
    const HeadlessOutcome outcome = playHeadless(replay, data, recorded, HeadlessOptions{});
    EXPECT_EQ(outcome.result, HeadlessResult::solved);
}


// Where a replay of the steps takes its entries: the steps at which the
// Zembrilote stands in a cell. And the first step at which it is dying (0: none).
struct ReplaySteps {
    std::vector<int> atRest;
    int dying = 0;
};

ReplaySteps replaySteps(const RoomData& data, const std::vector<std::uint8_t>& steps) {
    ReplaySteps r;
    int step = 0;
    HeadlessOptions options;
    options.observe = [&](const World& w) {
        const MovingObject& p = w.objects[w.objects.playerIndex()];
        ++step;
        if (p.atCellBoundary()) r.atRest.push_back(step);
        if (p.state == 2 && r.dying == 0) r.dying = step;
    };
    World w;
    playHeadless(w, data, steps, options);
    return r;
}

// Snail's Pace, recorded from the keys of its stored solution: after some of
// its entries the Zembrilote stands still until the snail gets it, Backspace
// held in the dying countdown takes the room back to where it stopped, and
// the keys of the other entries solve the room. The recording is the stored
// solution itself: nothing of the standing or the dying is in it.
TEST_F(ShellRewind, ARecordingOfAShippedRoomWithADeathTakenBackReplaysToTheSolve) {
    RoomFile file;
    ASSERT_TRUE(file.open(std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", RoomFile::Mode::ReadOnly));
    RoomRecord record;
    bool found = false;
    for (int k = 0; k < file.recordCount() && !found; ++k) {
        file.readRecord(k, record);
        found = record.name() == "Snail's Pace";
    }
    ASSERT_TRUE(found);
    const RoomData data = record.roomData();
    const std::vector<std::uint8_t> stored = storedSolutionSteps(record);
    const ReplaySteps plain = replaySteps(data, stored);
    ASSERT_EQ(plain.dying, 0);
    // The entries the replay takes before the room is solved.
    const std::size_t used = std::min(stored.size(), plain.atRest.size());

    // The first count of entries after which standing still is fatal.
    std::size_t kept = 0;
    int dying = 0;
    for (std::size_t n = 4; n < used && dying == 0; n += 4) {
        std::vector<std::uint8_t> prefix(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n));
        prefix.push_back(kStepNone);
        dying = replaySteps(data, prefix).dying;
        kept = n;
    }
    ASSERT_GT(dying, 0) << "standing still somewhere on the way is fatal";
    const int stopped = plain.atRest[kept - 1];  // the step of the last entry kept

    test::Room r;
    r.w().host = r.host.get();
    setUpRoom(r.w(), data);
    drawWholeRoom(r.w());
    setUp(r);
    startRecording(*w);
    // The room starts with X at 100 ms, so pump n of the loop comes at 100 + 50 n;
    // what a pump should find goes in 25 ms before it, releases first.
    int held = 'X';
    const auto holdAt = [&](int pump, int key) {
        if (key == held) return;
        const std::int64_t at = 100 + 50 * pump - 25;
        if (held != 0) platform->keyRelease(held, at);
        if (key != 0) platform->keyPress(key, at + 1);
        held = key;
    };
    const auto keyOf = [](std::uint8_t entry) {
        const std::int32_t c = replayCommandOf(entry);
        return c == ' ' ? vk::kSpace : (c == 'H' || c == 'J' || c == 'K' || c == 'L') ? c : 0;
    };
    platform->keyPress('X', 100);
    for (std::size_t j = 0; j < kept; ++j) holdAt(plain.atRest[j], keyOf(stored[j]));
    holdAt(stopped + 1, 0);
    const int pressAt = dying + 10;  // well inside the countdown of 40 steps
    const int back = pressAt - stopped;
    holdAt(pressAt, vk::kBack);
    holdAt(pressAt + back, 0);
    const int shift = pressAt + back - stopped;  // pumps of the rewind and of the steps taken back
    for (std::size_t j = kept; j < used; ++j) holdAt(plain.atRest[j] + shift, keyOf(stored[j]));
    holdAt(plain.atRest[used - 1] + shift + 1, 0);
    playUntil(100 + 50 * (plain.atRest.back() + shift + 100));

    ASSERT_TRUE(w->game.solved);
    EXPECT_EQ(rewoundSteps(), back);
    // Credited (the stand-in recorder is not the one recording): the room's
    // points and bonus, less the rewind; the death never ended the room.
    EXPECT_EQ(w->game.score, 200 - 50 + w->game.roomScore);
    const std::vector<std::uint8_t> recorded(w->recorder.stepBuffer.begin(),
                                             w->recorder.stepBuffer.begin() + (w->recorder.stepPosition - 1));
    ASSERT_EQ(recorded.size(), used);
    EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), stored.begin()))
        << formatSteps(recorded) << "\n" << formatSteps(stored);
    World replay;
    EXPECT_EQ(playHeadless(replay, data, recorded, HeadlessOptions{}).result, HeadlessResult::solved)
        << formatSteps(recorded);
}

}  // namespace
}  // namespace zem
