// The session and room loops driven through the scripted platform and the
// fake services: demo, start keys, step timing, pauses, credit and penalty,
// the room commands and the fatal cases of the room file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/shell.h"
#include "tests/support/fake_services.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/scripted_platform.h"

namespace zem {
namespace {

using testing::FakeRoom;
using testing::FakeServices;
using testing::FatalErrorRaised;
using testing::ScriptedPlatform;

class ShellLoops : public ::testing::Test {
protected:
    GameState& game() { return world.game; }
    bool logHas(const std::string& entry) const {
        return std::find(services.log.begin(), services.log.end(), entry) != services.log.end();
    }
    // Ends the game with Game > Quit at the given moment.
    void quitAt(std::int64_t ms) {
        platform.command(ms, [this] { shell.commands.quit(); });
    }

    testing::FatalTrap fatalTrap;  // a fatal stop throws FatalErrorRaised
    World world;
    ScriptedPlatform platform;
    FakeServices services{world};
    Shell shell{world, platform, services};
};

TEST_F(ShellLoops, DemoEndsOnAKeyAndQDuringItDoesNotQuit) {
    platform.keyTap('Q', 400, 30);        // ends the demo, is not a quit
    platform.keyTap(vk::kSpace, 900, 30);  // starts room 1
    quitAt(1200);
    shell.session.runSession();

    ASSERT_GE(platform.captions.size(), 2u);
    EXPECT_EQ(platform.captions[0], "DEMO MODE: press mouse or key to start game");
    EXPECT_EQ(platform.captions[1], "Room 1 (bonus 10)");
    EXPECT_TRUE(logHas("replay"));
    EXPECT_FALSE(game().demoMode);
    EXPECT_FALSE(services.isReplaying());
    EXPECT_EQ(game().outcome, kOutcomeQuit);
    EXPECT_TRUE(game().quitRequested);
    // The demo ran steps and none of them was the Q: the replay drove it.
    EXPECT_GT(std::count(services.commands.begin(), services.commands.end(), 'L'), 0);
    EXPECT_EQ(std::count(services.commands.begin(), services.commands.end(), 'Q'), 0);
}

TEST_F(ShellLoops, WithoutADemoSolutionTheBoxShowsAndTheGameStarts) {
    services.files["ROOMS.DAT"][16].solution.clear();
    platform.keyTap(vk::kSpace, 100, 30);
    quitAt(300);
    shell.session.runSession();
    EXPECT_EQ(platform.boxes.front(), "Show Solution|No Solution Available");
    ASSERT_FALSE(platform.captions.empty());
    EXPECT_EQ(platform.captions[0], "Room 1 (bonus 10)");
}

TEST_F(ShellLoops, ShortRoomFileHasNoDemo) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    quitAt(100);
    shell.session.runSession();
    EXPECT_TRUE(platform.boxes.empty());
    EXPECT_EQ(platform.captions.front(), "Room 1 (bonus 10)");
}

TEST_F(ShellLoops, ClosingTheWindowDuringTheDemoEndsTheProgram) {
    quitAt(200);  // the close request runs the Quit handler
    shell.session.runSession();
    EXPECT_TRUE(game().quitRequested);
    EXPECT_EQ(game().outcome, kOutcomeQuit);
    ASSERT_EQ(platform.captions.size(), 1u);  // no room attempt after the demo
    EXPECT_TRUE(logHas("top score 0 0"));
    EXPECT_EQ(services.log.back(), "close");
}

TEST_F(ShellLoops, RoomSolvedByKeysIsCredited) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.rules = [](World& w, int step) {
        if (step == 6) w.game.solved = true;
        if (step == 3) w.game.roomScore += 7;  // a monster killed
    };
    platform.keyPress(vk::kRight, 100);
    platform.keyRelease(vk::kRight, 400);
    quitAt(2500);  // while room 2 waits for its first key
    shell.session.runSession();

    EXPECT_EQ(game().completedRooms[0], 1);
    EXPECT_EQ(game().completedRooms[1], 0);
    EXPECT_EQ(game().score, 7 + 10);
    EXPECT_EQ(game().roomNumber, 2);
    EXPECT_TRUE(logHas("sound 9"));
    ASSERT_EQ(platform.captions.size(), 2u);
    EXPECT_EQ(platform.captions[1], "Room 2 (bonus 20)");
    EXPECT_TRUE(logHas("top score 17 1"));
    EXPECT_EQ(services.commands.front(), 'L');
}

// As a player met it: room 1 solved, room 2 begun, New Game: the name box
// stood over a status line of the score before the penalty. The window
// shows the score the check enters, the last attempt's points settled.
TEST_F(ShellLoops, TheTopScoreCheckStandsOverTheScoreItEnters) {
    services.files["ROOMS.DAT"] = {FakeRoom{"Cave", 100, {}}, FakeRoom{"Mine", 120, {}}};
    services.rules = [this](World& w, int step) {
        if (services.recordIndex == 1 && step == 6) w.game.solved = true;
        if (step == 3) w.game.roomScore += services.recordIndex == 1 ? 7 : 4;  // a monster killed
    };
    platform.keyPress(vk::kRight, 100);
    platform.keyRelease(vk::kRight, 400);
    platform.keyTap('X', 2500, 20);  // room 2 begins
    platform.command(3000, [this] { shell.commands.newGame(); });
    quitAt(4000);
    shell.session.runSession();

    const auto check = std::find(services.log.begin(), services.log.end(), "top score 57 1");
    ASSERT_NE(check, services.log.end());
    ASSERT_NE(check, services.log.begin());
    EXPECT_EQ(*(check - 1), "status 57") << "107 for room 1, less 50; room 2's 4 points are lost";
}

TEST_F(ShellLoops, KeysDuringTheSolvedPauseAreThrownAway) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.rules = [](World& w, int step) {
        if (step == 2) w.game.solved = true;
    };
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap('X', 400, 20);  // inside the 1.5 s pause: no start of room 2
    quitAt(3000);
    shell.session.runSession();
    EXPECT_EQ(game().score, 10);
    // Room 2 waited from the end of the pause until the Quit: no step ran.
    EXPECT_EQ(services.attemptSteps, 0);
}

// A key held when the room is solved counts no more in the next room,
// whether its release comes in the solved pause or only after the next
// room began: there it must be pressed again.
TEST_F(ShellLoops, AKeyHeldAcrossTheSolvedPauseIsNotHeldInTheNextRoom) {
    for (const std::int64_t releaseAt : {1000, 3000}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        s.files["ROOMS.DAT"] = FakeServices::rooms(3);
        s.rules = [](World& world, int step) {
            if (world.game.attemptRoom == 1 && step == 6) world.game.solved = true;
        };
        p.keyPress(vk::kRight, 100);  // starts room 1 and walks
        p.keyRelease(vk::kRight, releaseAt);
        p.keyTap(vk::kSpace, 2500, 20);  // starts room 2
        std::size_t room2From = 0;
        p.command(2400, [&] { room2From = s.commands.size(); });
        p.command(3500, [&] { sh.commands.quit(); });
        sh.session.runSession();
        ASSERT_GT(s.commands.size(), room2From + 10) << "release at " << releaseAt;
        EXPECT_EQ(std::count(s.commands.begin(), s.commands.begin() + static_cast<long>(room2From), 'L'), 6)
            << "release at " << releaseAt;
        EXPECT_EQ(std::count(s.commands.begin() + static_cast<long>(room2From), s.commands.end(), 'L'), 0)
            << "release at " << releaseAt;
        EXPECT_EQ(w.game.completedRooms[0], 1);
    }
}

struct PenaltyCase {
    const char* name;
    std::int32_t scoreBefore;
    bool duringPlay;
    std::int32_t scoreAfter;
};

class Penalty : public ShellLoops, public ::testing::WithParamInterface<PenaltyCase> {};

TEST_P(Penalty, AbortCostsFiftyOnlyOncePlayHasBegun) {
    const PenaltyCase& c = GetParam();
    game().score = c.scoreBefore;
    game().roomNumber = 1;
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    if (c.duringPlay) platform.keyTap(vk::kSpace, 100, 20);
    platform.command(c.duringPlay ? 300 : 100, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();
    EXPECT_EQ(game().score, c.scoreAfter);
    EXPECT_EQ(game().outcome, kOutcomeAbort);
    EXPECT_EQ(services.restartPointsTaken, c.duringPlay ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, Penalty,
                         ::testing::Values(PenaltyCase{"Play80", 80, true, 30}, PenaltyCase{"Play30", 30, true, 0},
                                           PenaltyCase{"Play50", 50, true, 0},
                                           PenaltyCase{"FirstWait80", 80, false, 80}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellLoops, AbortReplaysTheRoomFromItsRestartPoint) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.keyTap(vk::kSpace, 100, 20);
    platform.command(300, [this] { shell.commands.abort(); });
    platform.keyTap(vk::kSpace, 500, 20);
    quitAt(700);
    shell.session.runSession();
    // Room 1 was read once, restored once and set up only the first time.
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "read 1"), 1);
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "restore"), 1);
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "setup"), 1);
    EXPECT_EQ(platform.captions, (std::vector<std::string>{"Room 1 (bonus 10)", "Room 1 (bonus 10)"}));
}

TEST_F(ShellLoops, NextRoomOnTheLastRoomWrapsToTheFirstNotCompleted) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    // Room 1 completed already: start at room 3, Next Room wraps past 1 to 2.
    platform.command(50, [this] {
        game().completedRooms[0] = 1;
        game().roomNumber = 3;
        shell.commands.beginAtChosen();
    });
    platform.command(200, [this] { shell.commands.nextRoom(); });
    quitAt(400);
    shell.session.runSession();
    EXPECT_EQ(platform.captions,
              (std::vector<std::string>{"Room 1 (bonus 10)", "Room 3 (bonus 30)", "Room 2 (bonus 20)"}));
    EXPECT_EQ(game().score, 0);  // every command came during a first wait
}

TEST_F(ShellLoops, BeginAtCancelledPlaysTheSameRoomAgainWithThePenalty) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    game().score = 0;
    platform.keyTap(vk::kSpace, 100, 20);
    platform.command(300, [this] {
        game().score = 120;
        shell.commands.beginAtChosen();  // chooser cancelled: roomNumber unchanged
    });
    quitAt(500);
    shell.session.runSession();
    EXPECT_EQ(platform.captions, (std::vector<std::string>{"Room 1 (bonus 10)", "Room 1 (bonus 10)"}));
    EXPECT_TRUE(logHas("restore"));
    EXPECT_TRUE(logHas("top score 70 0"));
}

TEST_F(ShellLoops, AllRoomsCompletedStartsANewGame) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(2);
    services.rules = [](World& w, int step) {
        if (step == 2) w.game.solved = true;
    };
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap(vk::kSpace, 1800, 20);
    quitAt(4000);  // in room 1 of the second game
    shell.session.runSession();
    EXPECT_TRUE(logHas("top score 30 2"));
    EXPECT_EQ(platform.captions,
              (std::vector<std::string>{"Room 1 (bonus 10)", "Room 2 (bonus 20)", "Room 1 (bonus 10)"}));
}

TEST_F(ShellLoops, QDuringPlayEndsTheGameButNotTheProgram) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap('Q', 300, 20);
    shell.session.runSession();
    EXPECT_EQ(game().outcome, kOutcomeQuit);
    EXPECT_FALSE(game().quitRequested);
    EXPECT_TRUE(logHas("top score 0 0"));  // Q during play: no penalty
    EXPECT_EQ(services.log.back(), "close");
    // What an end by a signal would enter: the game in play, and not again
    // once its own check runs.
    ASSERT_FALSE(services.dueInPlay.empty());
    EXPECT_EQ(std::count(services.dueInPlay.begin(), services.dueInPlay.end(), false), 0);
    EXPECT_EQ(services.dueAtTopScore, std::vector<bool>{false});
}

TEST_F(ShellLoops, QuitFromTheMenuEndsTheProgramAndShowsTheTitle) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.keyTap(vk::kSpace, 100, 20);
    quitAt(300);
    shell.session.runSession();
    EXPECT_TRUE(game().quitRequested);
    EXPECT_TRUE(logHas("title"));
    EXPECT_TRUE(logHas("top score 0 0"));
}

TEST_F(ShellLoops, TheTopScoreCheckCountsEverySetCompletedFlag) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.keyTap(vk::kSpace, 100, 20);
    platform.command(300, [this] {
        // As a saved game from an outside file can leave them.
        game().completedRooms[0] = 1;
        game().completedRooms[1] = 2;
        game().completedRooms[2] = 255;
    });
    quitAt(500);
    shell.session.runSession();
    EXPECT_TRUE(logHas("top score 0 3"));
}

TEST_F(ShellLoops, ASolveInTheSameStepAsARoomCommandCreditsTheRoomPlayed) {
    struct Case {
        int beginAt;  // 0: Next Room
        const char* next;
    };
    for (const Case c : {Case{0, "Room 2 (bonus 20)"}, Case{4, "Room 4 (bonus 40)"}}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        s.files["ROOMS.DAT"] = FakeServices::rooms(5);
        p.keyTap(vk::kSpace, 100, 20);
        // Room 1's pot lands in the step in which the command arrives.
        s.rules = [&](World& world, int step) {
            if (world.game.attemptRoom != 1 || step != 4) return;
            world.game.solved = true;
            p.command(p.nowMs(), [&] {
                if (c.beginAt == 0) {
                    sh.commands.nextRoom();
                } else {
                    world.game.roomNumber = c.beginAt;
                    sh.commands.beginAtChosen();
                }
            });
        };
        p.command(3000, [&] { sh.commands.quit(); });
        sh.session.runSession();
        EXPECT_EQ(w.game.completedRooms[0], 1);
        EXPECT_EQ(std::count(w.game.completedRooms.begin(), w.game.completedRooms.end(), 1), 1);
        // The command chose the next room; the credit did not move it again.
        EXPECT_EQ(p.captions.back(), c.next);
        EXPECT_EQ(w.game.score, 0);  // 10 credited, then the command's penalty
    }
}

TEST_F(ShellLoops, StepTimingKeepsStepsMoreThanTheDelayApartWithoutCatchUp) {
    struct Case {
        std::int32_t delay;
        std::int64_t workUs;
    };
    for (const Case c : {Case{10, 0}, Case{50, 0}, Case{150, 0}, Case{10, 14000}}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        w.game.stepDelay = c.delay;
        s.openRoomFile("ROOMS.DAT");
        s.fillRoomList();
        s.readRoomRecord(1);
        s.setUpRoom();
        s.rules = [](World& world, int step) {
            if (step == 40) world.game.roomAborted = true;
        };
        p.keyTap(vk::kSpace, 100, 20);
        p.setWorkPerPumpUs(c.workUs);
        sh.roomLoop.playRoom();
        ASSERT_EQ(s.attemptSteps, 40);
        const std::vector<std::int64_t>& ends = p.waitEndsUs;
        ASSERT_EQ(ends.size(), 40u);
        const std::int64_t expected = std::max<std::int64_t>(c.delay * 1000 + 1, c.workUs);
        for (std::size_t i = 1; i < ends.size(); ++i) {
            EXPECT_GT(ends[i] - ends[i - 1], c.delay * 1000) << "delay " << c.delay << " step " << i;
            EXPECT_LE(ends[i] - ends[i - 1], expected + 1) << "delay " << c.delay << " step " << i;
        }
    }
}

TEST_F(ShellLoops, SpeedKeysDuringPlaySetTheDelayAndTheCheckMark) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap(vk::kF1 + 4, 300, 20);  // F5: Very Slow
    platform.command(1000, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();
    EXPECT_EQ(game().stepDelay, 150);
    EXPECT_EQ(platform.checkedSpeed, 5);
}

TEST_F(ShellLoops, AClickPausesAndTheRestartPointIsTakenAtResume) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    int stepsAtClick = 0;
    platform.keyTap(vk::kSpace, 100, 20);
    platform.click(300);
    platform.command(301, [&] { stepsAtClick = services.attemptSteps; });
    platform.keyTap('X', 2000, 20);  // a plain key resumes
    platform.command(2300, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();
    EXPECT_EQ(services.restartPointsTaken, 2);  // at the start and at the resume
    EXPECT_GT(platform.blinkTicks, 4);          // the player blinked through the pause
    EXPECT_FALSE(platform.blinking);
    // No step ran during the pause: the steps after the click took 300 ms at most.
    EXPECT_LT(services.attemptSteps - stepsAtClick, 12);
}

// A restart point taken while the player is dying would bring back the dying
// player at every attempt: 50 points lost each time, with no way out but
// leaving the room.
TEST_F(ShellLoops, ResumingWhileThePlayerDiesKeepsTheEarlierRestartPoint) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    services.rules = [](World& w, int step) {
        if (step == 3) w.objects[w.objects.playerIndex()].state = 2;
    };
    platform.keyTap(vk::kSpace, 100, 20);
    platform.click(400);
    platform.keyTap('X', 800, 20);
    platform.command(1100, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();
    EXPECT_EQ(services.restartPointsTaken, 1);  // at the start only
    EXPECT_TRUE(services.restartPoint);
    EXPECT_EQ(game().outcome, kOutcomeAbort);
}

TEST_F(ShellLoops, AMenuBarClickPausesPlay) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    bool menuOpened = false;
    platform.keyTap(vk::kSpace, 100, 20);
    platform.menuBarClick(300, [&] { menuOpened = true; });
    platform.click(1000);
    platform.command(1100, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();
    EXPECT_TRUE(menuOpened);
    EXPECT_EQ(services.restartPointsTaken, 2);
}

TEST_F(ShellLoops, ReplayEndsOnAKeyWithoutLookingAtIt) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(17);
    ASSERT_TRUE(shell.dispatcher.startReplayOrWarn());
    services.setUpRoom();
    platform.keyTap(vk::kF1, 400, 20);  // would set Very Fast if it were looked at
    shell.roomLoop.playRoom();
    EXPECT_FALSE(services.isReplaying());
    EXPECT_EQ(game().stepDelay, 50);
    EXPECT_TRUE(game().stopRoom);
    EXPECT_EQ(services.restartPointsTaken, 1);  // the replay started without a wait
}

// Stored solutions usually end with the last move, before the pot has come
// to rest: the replay runs out and the room is solved a few steps later. In
// the demo that is never the player's: no credit. After Show Solution's
// entries run out the player's own keys take over, and a room finished
// then is credited like any other.
TEST_F(ShellLoops, TheDemoIsNeverCreditedButARoomFinishedAfterShowSolutionRanOutIs) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(20);
    services.files["ROOMS.DAT"][16].solution.assign(5, 'L');
    services.files["ROOMS.DAT"][0].solution.assign(3, 'L');
    services.rules = [](World& w, int step) {
        if (step == 12) w.game.solved = true;
    };
    platform.command(3000, [this] { shell.commands.showSolution(); });  // room 1 waits
    platform.keyTap(vk::kRight, 3300, 20);  // after the 3 stored entries: by hand
    quitAt(6000);  // room 2 waits
    shell.session.runSession();

    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "sound 9"), 2);
    EXPECT_EQ(game().completedRooms[16], 0);
    EXPECT_EQ(game().completedRooms[0], 1);
    EXPECT_EQ(game().score, 10);  // room 1's bonus; nothing for the demo
    EXPECT_EQ(platform.captions,
              (std::vector<std::string>{"DEMO MODE: press mouse or key to start game", "Room 1 (bonus 10)",
                                        "Room 1 (bonus 10)", "Room 2 (bonus 20)"}));
    EXPECT_TRUE(logHas("top score 10 1"));
    // The replay drove the first steps, the player's Right a later one.
    const std::vector<std::int32_t>& c = services.commands;
    ASSERT_GT(c.size(), 5u + 12u);
    EXPECT_EQ(std::count(c.end() - 12, c.end(), 'L'), 4);
}

// Unchecking Record Solution before the room is solved leaves a partial
// recording: one Enter must not store it over a good solution. When the room
// is solved, Yes stays the default.
TEST_F(ShellLoops, TheSaveQuestionDefaultsToNoUnlessTheRoomIsSolved) {
    struct Case {
        bool solved;
        DefaultAnswer byDefault;
    };
    for (const Case c : {Case{false, DefaultAnswer::No}, Case{true, DefaultAnswer::Yes}}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        s.files["ROOMS.DAT"] = FakeServices::rooms(3);
        s.files["ROOMS.DAT"][0].solution.assign(7, 'L');  // a good stored solution
        s.rules = [&c](World& world, int step) {
            if (c.solved && world.game.attemptRoom == 1 && step == 10) world.game.solved = true;
        };
        p.command(50, [&] { sh.commands.recordSolution(); });
        p.keyTap(vk::kSpace, 100, 20);
        if (!c.solved) p.command(400, [&] { sh.commands.recordSolution(); });  // unchecked in play
        p.command(3000, [&] { sh.commands.quit(); });
        sh.session.runSession();  // every question gets the default answer No
        ASSERT_EQ(p.yesNoDefaults.size(), 1u) << "solved " << c.solved;
        EXPECT_EQ(p.yesNoDefaults[0], c.byDefault) << "solved " << c.solved;
        EXPECT_EQ(p.boxes.back().rfind("Record Solution|Do you want to save this solution?\r#steps: ", 0), 0u);
        EXPECT_FALSE(p.menuChecked(MenuItem::RecordSolution));
        EXPECT_EQ(s.files["ROOMS.DAT"][0].solution.size(), 7u);  // No kept it
    }
}

TEST_F(ShellLoops, RecordingLocksItemsAndIgnoresQ) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.rules = [](World& w, int step) {
        if (w.game.attemptRoom == 1 && step == 30 && !w.game.demoMode) w.game.solved = true;
    };
    platform.command(50, [this] { shell.commands.recordSolution(); });
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap('Q', 300, 20);  // ignored while recording
    platform.yesNoAnswers.push_back(true);
    quitAt(4000);
    shell.session.runSession();

    EXPECT_EQ(platform.itemEnabled.at(MenuItem::Quit), true);  // given back at the end
    EXPECT_FALSE(platform.menuChecked(MenuItem::RecordSolution));
    EXPECT_TRUE(logHas("record"));
    EXPECT_TRUE(logHas("store 1"));
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.back().rfind("Record Solution|Do you want to save this solution?\r#steps: ", 0), 0u);
    // Solved while recording: not credited, the same room again.
    EXPECT_EQ(game().completedRooms[0], 0);
    EXPECT_EQ(platform.captions.back(), "Room 1 (bonus 10)");
    EXPECT_EQ(std::count(services.commands.begin(), services.commands.end(), 'Q'), 0);
}

TEST_F(ShellLoops, RecordingDisablesTheLockedItemsWhileItRuns) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    std::map<MenuItem, bool> before;
    std::map<MenuItem, bool> during;
    platform.command(49, [&] { before = platform.itemEnabled; });
    platform.command(50, [this] { shell.commands.recordSolution(); });
    platform.command(100, [&] { during = platform.itemEnabled; });
    quitAt(150);  // Quit's handler itself is not locked; its menu item is
    shell.session.runSession();
    // Item by item: what the table locks is off; the rest is as it was.
    for (const MenuItemRow& row : kMenuItems) {
        if (row.groups & kLockedWhileRecording) {
            ASSERT_TRUE(during.count(row.id)) << row.name;
            EXPECT_FALSE(during.at(row.id)) << row.name;
        } else {
            EXPECT_EQ(during.count(row.id), before.count(row.id)) << row.name;
            if (during.count(row.id)) {
                EXPECT_EQ(during.at(row.id), before.at(row.id)) << row.name;
            }
        }
    }
    // Recording must be able to run its course: its own item, Abort and the
    // speeds stay free.
    for (MenuItem free : {MenuItem::RecordSolution, MenuItem::Abort, MenuItem::Normal}) {
        EXPECT_FALSE(inGroup(free, kLockedWhileRecording)) << menuRow(free).name;
    }
}

TEST_F(ShellLoops, ShowSolutionWithoutOneWarnsAndChangesNothing) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.keyTap(vk::kSpace, 100, 20);
    platform.command(300, [this] { shell.commands.showSolution(); });
    platform.command(400, [this] { shell.commands.quit(); });
    shell.session.runSession();
    EXPECT_EQ(platform.boxes.back(), "Show Solution|No Solution Available");
    EXPECT_EQ(game().outcome, kOutcomeQuit);
    EXPECT_EQ(platform.captions.size(), 1u);  // the attempt went on until Quit
}

TEST_F(ShellLoops, MissingRoomFileAsksWhereItIsThenStops) {
    platform.files.clear();
    EXPECT_THROW(
        {
            try {
                services.files.clear();
                shell.session.runSession();
            } catch (const FatalErrorRaised& stop) {
                EXPECT_STREQ(stop.what(), "File ROOMS.DAT not found");
                throw;
            }
        },
        FatalErrorRaised);
    ASSERT_FALSE(platform.boxes.empty());
    EXPECT_EQ(platform.boxes.front(), "file dialog|Where is file: ROOMS.DAT");
}

TEST_F(ShellLoops, ARoomFileThatIsThereButWillNotOpenSaysWhy) {
    services.files.clear();
    services.problems["ROOMS.DAT"] = "Permission denied";
    try {
        shell.session.runSession();
        FAIL() << "no fatal stop";
    } catch (const FatalErrorRaised& stop) {
        EXPECT_STREQ(stop.what(), "File ROOMS.DAT cannot be opened: Permission denied");
    }
}

TEST_F(ShellLoops, ARecordedSolutionThatCannotBeStoredSaysSo) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.recordingWarning = "The room file ROOMS.DAT is read-only: the solution is kept for this run but not stored.";
    services.rules = [](World& w, int step) {
        if (w.game.attemptRoom == 1 && step == 30 && !w.game.demoMode) w.game.solved = true;
    };
    platform.command(50, [this] { shell.commands.recordSolution(); });
    platform.keyTap(vk::kSpace, 100, 20);
    platform.yesNoAnswers.push_back(true);
    quitAt(4000);
    shell.session.runSession();
    EXPECT_TRUE(logHas("store 1"));
    EXPECT_NE(std::find(platform.boxes.begin(), platform.boxes.end(), "Record Solution|" + services.recordingWarning),
              platform.boxes.end());
    EXPECT_EQ(game().outcome, kOutcomeQuit) << "the game goes on";
}

TEST_F(ShellLoops, ARoomFileWithNoWholeRecordStops) {
    services.files["ROOMS.DAT"].clear();
    try {
        shell.session.runSession();
        FAIL() << "no fatal stop";
    } catch (const FatalErrorRaised& stop) {
        EXPECT_STREQ(stop.what(), "File ROOMS.DAT holds no rooms");
    }
}

TEST_F(ShellLoops, AnUnplayedPartOfTheRoomFileIsToldOncePerFile) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.unplayed = "The last 12 bytes are not a whole room and are left out.";
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap('Q', 300, 20);  // the game ends; a new session reopens the file
    quitAt(600);
    shell.session.runSession();
    shell.session.runSession();
    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "open ROOMS.DAT"), 2);
    EXPECT_EQ(platform.boxes, (std::vector<std::string>{"ROOMS.DAT|" + services.unplayed}));
}

TEST_F(ShellLoops, ARoomFileGivenIsPlayedFromTheRoomGivenAtEverySessionWithoutTheDemo) {
    platform.files.clear();  // no ROOMS.DAT: it is not looked for
    services.files = {{"/rooms/lab.room", FakeServices::rooms(20)}};
    shell.session.setRoomFile("/rooms/lab.room", 5);
    platform.keyTap(vk::kSpace, 100, 20);
    platform.keyTap('Q', 300, 20);  // the game ends; the next session starts at room 5 again
    platform.command(600, [this] { shell.commands.newGame(); });  // a new game is a whole one
    platform.keyTap(vk::kSpace, 700, 20);  // ends the demo
    quitAt(1200);
    shell.session.runSession();
    shell.session.runSession();

    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "open /rooms/lab.room"), 2);
    EXPECT_FALSE(logHas("open ROOMS.DAT"));
    EXPECT_TRUE(platform.boxes.empty());  // no "Where is file" dialog
    ASSERT_GE(platform.captions.size(), 4u);
    EXPECT_EQ(platform.captions[0], "Room 5 (bonus 50)");
    EXPECT_EQ(platform.captions[1], "Room 5 (bonus 50)");
    EXPECT_EQ(platform.captions[2], "DEMO MODE: press mouse or key to start game");
    EXPECT_EQ(platform.captions[3], "Room 1 (bonus 10)");
}

TEST_F(ShellLoops, ARecordingOnARoomSourceIsNotStoredAndGivesItsSolutionLine) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.refusal = "These rooms come from the room source lab.room, which is edited as text.";
    services.recordingWarning = "The room file is read-only.";  // said in the box already
    services.rules = [](World& w, int step) {
        if (w.game.attemptRoom == 1 && step == 30 && !w.game.demoMode) w.game.solved = true;
    };
    platform.command(50, [this] { shell.commands.recordSolution(); });
    platform.keyPress(vk::kRight, 100);
    platform.keyRelease(vk::kRight, 400);
    quitAt(4000);
    shell.session.runSession();

    EXPECT_TRUE(logHas("record"));
    EXPECT_TRUE(logHas("store 1"));  // in memory, for Show Solution in this run
    EXPECT_EQ(platform.itemEnabled.at(MenuItem::Quit), true);  // given back at the end
    EXPECT_FALSE(platform.menuChecked(MenuItem::RecordSolution));
    ASSERT_EQ(platform.boxes.size(), 1u);  // no question: there is nothing to answer
    const std::string& box = platform.boxes[0];
    EXPECT_EQ(box.rfind("Record Solution|" + services.refusal +
                            " The solution of 30 steps is kept for this run but not stored.",
                        0),
              0u)
        << box;
    EXPECT_NE(box.find("|solution: L"), std::string::npos) << box;
}

TEST_F(ShellLoops, ARecordingOnARoomSourceEndedBeforeTheRoomIsSolvedIsNotKept) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    services.refusal = "These rooms come from the room source lab.room, which is edited as text.";
    platform.command(50, [this] { shell.commands.recordSolution(); });
    platform.keyPress(vk::kRight, 100);
    platform.keyRelease(vk::kRight, 400);
    platform.command(500, [this] { shell.commands.recordSolution(); });  // unchecked
    quitAt(800);
    shell.session.runSession();

    EXPECT_FALSE(logHas("store 1"));
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_NE(platform.boxes[0].find(" steps was not stored. To keep it, copy its line"), std::string::npos)
        << platform.boxes[0];
    EXPECT_NE(platform.boxes[0].find("|solution: "), std::string::npos) << platform.boxes[0];
}

TEST_F(ShellLoops, WhatTheRoomFileOpeningSaysIsShownOrStopsTheProgram) {
    services.files = {{"/rooms/lab.room", FakeServices::rooms(3)}};
    shell.session.setRoomFile("/rooms/lab.room", 0);
    services.notice = "/rooms/lab.room:4: unknown key \"colour\"\nThe rooms are played as they were last built.";
    quitAt(100);
    shell.session.runSession();
    EXPECT_EQ(platform.boxes, (std::vector<std::string>{"/rooms/lab.room|" + services.notice}));

    // Opening failed: the reason, when there is one, is in the fatal text.
    services.files.clear();
    services.notice.clear();
    services.problems["/rooms/lab.room"] = "/rooms/lab.room:4: unknown key \"colour\"";
    try {
        shell.session.runSession();
        FAIL() << "no fatal stop";
    } catch (const FatalErrorRaised& stop) {
        EXPECT_STREQ(stop.what(), "File /rooms/lab.room cannot be opened: /rooms/lab.room:4: unknown key \"colour\"");
    }
    services.problems.clear();
    try {
        shell.session.runSession();
        FAIL() << "no fatal stop";
    } catch (const FatalErrorRaised& stop) {
        EXPECT_STREQ(stop.what(), "File: /rooms/lab.room not found");
    }
}

TEST_F(ShellLoops, TheIdleStartShowsTheTitleForTwoSecondsAndIgnoresAClose) {
    services.files["ROOMS.DAT"] = FakeServices::rooms(3);
    platform.command(500, [this] { shell.commands.quit(); });  // during the title pause
    quitAt(2500);
    shell.session.idleStart();
    EXPECT_TRUE(game().quitRequested);
    EXPECT_TRUE(platform.topMenusEnabled);
    // The first session began after the pause, not at the early close.
    EXPECT_GE(platform.nowMs(), 2500);
    EXPECT_EQ(platform.captions.size(), 1u);
}

TEST_F(ShellLoops, MouseSteeringPointsFromThePlayerToTheCursor) {
    world.objects.objectCount = 1;
    world.objects[1].bounds = Rect{24, 36, 36, 48};  // centre (30, 42)
    struct Case {
        int x, y;
        std::int32_t key;
    };
    const Case cases[] = {{30, 80, 'J'}, {30, 0, 'K'}, {90, 42, 'L'}, {0, 42, 'H'},
                          {30, 42, 0},   {24, 36, 0},  {50, 62, 0}};  // inside; on a diagonal
    for (const Case& c : cases) {
        platform.setCursorPos({platform.client.originX + c.x, platform.client.originY + c.y});
        EXPECT_EQ(shell.roomLoop.mouseDirection(), c.key) << c.x << "," << c.y;
        EXPECT_EQ(game().heldKey, c.key);
    }
    // At 1.5x the rectangle is scaled: (24,36)-(36,48) becomes (36,54)-(54,72).
    services.shift = 1;
    platform.setCursorPos({platform.client.originX + 40, platform.client.originY + 60});
    EXPECT_EQ(shell.roomLoop.mouseDirection(), 0);
    shell.roomLoop.moveCursorToPlayer();
    EXPECT_EQ(platform.cursorPos(), (ScreenPoint{platform.client.originX + 36, platform.client.originY + 54}));
}

// The mouse control reads the cursor in screen pixels: at every scale of the
// screen modes, and at every whole-number zoom the window adds on top, the
// player's rectangle is where the window shows it.
TEST_F(ShellLoops, MouseSteeringFollowsEveryScaleAndZoom) {
    world.objects.objectCount = 1;
    world.objects[1].bounds = Rect{24, 36, 36, 48};
    struct Case {
        int shift;
        int zoom;
        int left, top, right, bottom;  // the player's rectangle as shown, from the picture's origin
    };
    const Case cases[] = {
        {16, 1, 24, 36, 36, 48},    {2, 1, 30, 45, 45, 60},     {1, 1, 36, 54, 54, 72},
        {0, 1, 48, 72, 72, 96},     {16, 2, 48, 72, 72, 96},    {16, 3, 72, 108, 108, 144},
        {16, 4, 96, 144, 144, 192}, {16, 6, 144, 216, 216, 288}, {1, 2, 72, 108, 108, 144},
    };
    for (const Case& c : cases) {
        services.shift = c.shift;
        platform.client = ClientGeometry{300, 70, c.zoom};
        const std::string what = "shift " + std::to_string(c.shift) + " zoom " + std::to_string(c.zoom);
        const int midX = (c.left + c.right) / 2;
        const int midY = (c.top + c.bottom) / 2;
        const struct {
            int x, y;
            std::int32_t key;
        } points[] = {{midX, midY, 0},      {c.left, c.top, 0},      {c.right + 1, midY, 'L'},
                      {c.left - 2, midY, 'H'}, {midX, c.bottom + 1, 'J'}, {midX, c.top - 2, 'K'}};
        for (const auto& at : points) {
            platform.setCursorPos({300 + at.x, 70 + at.y});
            EXPECT_EQ(shell.roomLoop.mouseDirection(), at.key) << what << " at " << at.x << "," << at.y;
        }
        shell.roomLoop.moveCursorToPlayer();
        EXPECT_EQ(platform.cursorPos(), (ScreenPoint{300 + c.left, 70 + c.top})) << what;
    }
}

TEST_F(ShellLoops, GameKeyTableLastHeldWins) {
    struct Case {
        std::vector<int> held;
        std::int32_t key;
    };
    const Case cases[] = {
        {{'H'}, 'H'},
        {{vk::kRight, 'H'}, 'L'},
        {{vk::kNumpad0 + 2}, 'J'},
        {{vk::kNumpad0 + 5}, 'J'},
        {{vk::kNumpad0}, ' '},
        {{vk::kSpace, vk::kF1, 'Q', vk::kLeft}, ' '},
        {{vk::kF1 + 2, 'Q'}, 'r'},
        {{'A'}, 0},
    };
    for (const Case& c : cases) {
        ScriptedPlatform p;
        for (int k : c.held) p.keyPress(k, 0);
        p.discardMessages();
        EXPECT_EQ(gameKeyHeld(p), c.key);
    }
}

}  // namespace
}  // namespace zem
