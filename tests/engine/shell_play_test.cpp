// The room loop with the game's own step function on tiny rooms, driven by
// scripted key messages on a fake clock: held keys at cell boundaries, keys
// seen in one or two input phases between cells, the 80 ms after a throw,
// and what pauses the room while a key is held.
#include <gtest/gtest.h>

#include <algorithm>

#include "shell/shell.h"
#include "tests/support/fake_services.h"
#include "tests/support/room_fixture.h"
#include "tests/support/scripted_platform.h"

namespace zem {
namespace {

using testing::FakeServices;
using testing::ScriptedPlatform;

// A player (2 x 2 cells) at column 2, row 2 of an open room.
class ShellPlay : public ::testing::Test {
protected:
    ShellPlay() {
        services.realRules = true;
        world.game.stepDelay = 50;
    }
    MovingObject& player() { return world.objects[world.objects.playerIndex()]; }
    // Plays until the clock reaches ms, then aborts.
    void playUntil(std::int64_t ms) {
        platform.command(ms, [this] { shell.commands.abort(); });
        shell.roomLoop.playRoom();
    }

    test::Room room = test::makeRoom({
        "444444444444444444",
        "4................4",
        "4.L..............4",
        "4................4",
        "4................4",
        "4................4",
        "4................4",
        "444444444444444444",
    });
    World& world = room.w();
    ScriptedPlatform platform;
    FakeServices services{world};
    Shell shell{world, platform, services};
};

TEST_F(ShellPlay, AHeldKeyIsTakenAgainAtEveryCellBoundary) {
    const int startColumn = player().column;
    platform.keyPress(vk::kRight, 100);  // starts the room and walks
    playUntil(100 + 50 * 31);
    // 30 steps after the start at 3 steps a cell, none lost at the boundaries.
    EXPECT_EQ(player().column, startColumn + 10);
    const auto moves = std::count(services.commands.begin(), services.commands.end(), 'L');
    EXPECT_EQ(moves, 10);
}

// One message is taken per step, so the script places every message where
// it is taken: X starts the room; the step-1 pump takes X's release and
// processes the pending Right press, so the player starts one cell right;
// step 2 takes the keypad-2 press (it beats Right in the table) and, as it
// is an input event, processes the Right release behind it. The player is
// between cells in the phases of steps 2 and 3 and at the boundary in step 4.
struct BetweenCellsCase {
    const char* name;
    std::int64_t releaseAt;  // of keypad 2
    int rowsDown;
};

class BetweenCells : public ShellPlay, public ::testing::WithParamInterface<BetweenCellsCase> {};

TEST_P(BetweenCells, KeySeenInOnePhaseIsCarriedOutAndInTwoIsDropped) {
    const BetweenCellsCase& c = GetParam();
    const int row = player().row;
    const int column = player().column;
    platform.keyTap('X', 100, 10);
    platform.keyPress(vk::kRight, 140);
    platform.keyPress(vk::kNumpad0 + 2, 170);
    platform.keyRelease(vk::kRight, 180);
    platform.keyRelease(vk::kNumpad0 + 2, c.releaseAt);
    playUntil(900);
    EXPECT_EQ(player().column, column + 1);
    EXPECT_EQ(player().row, row + c.rowsDown);
}

INSTANTIATE_TEST_SUITE_P(Cases, BetweenCells,
                         ::testing::Values(BetweenCellsCase{"SeenInStep2Only", 240, 1},
                                           BetweenCellsCase{"SeenInSteps2And3", 260, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellPlay, EveryKeyIsIgnoredFor80MsAfterAThrow) {
    world.game.stepDelay = 10;
    const int column = player().column;
    platform.keyTap(vk::kSpace, 100, 5);    // starts the room
    platform.keyTap(vk::kSpace, 200, 5);    // a throw (nothing carried)
    platform.keyTap(vk::kRight, 230, 30);   // gone before 80 ms have passed
    playUntil(600);
    EXPECT_EQ(player().column, column);

    // The same key held on past the 80 ms is taken.
    test::Room again = test::makeRoom({"444444444", "4.L.....4", "4.......4", "444444444"});
    ScriptedPlatform p;
    FakeServices s{again.w()};
    s.realRules = true;
    Shell sh{again.w(), p, s};
    again.w().game.stepDelay = 10;
    p.keyTap(vk::kSpace, 100, 5);
    p.keyTap(vk::kSpace, 200, 5);
    p.keyTap(vk::kRight, 230, 80);
    p.command(600, [&] { sh.commands.abort(); });
    sh.roomLoop.playRoom();
    EXPECT_EQ(again.w().objects[again.w().objects.playerIndex()].column, column + 1);
}

// As a player met it: with Right held, Ctrl+H opened the help and the
// room ran on behind it; About and Top Score left it running after they
// closed. A key pressed with Ctrl or Alt is a shortcut: it pauses whatever
// is held; and what the game shows over the room (About, Help, the top
// scores) pauses it too, however the command came, so the room waits for a
// key once the box is gone.
TEST_F(ShellPlay, AShortcutOrABoxOverTheRoomPausesWhileAGameKeyIsHeld) {
    enum class How { ctrl, alt, box };
    for (const How how : {How::ctrl, How::alt, How::box}) {
        test::Room r = test::makeRoom({"444444444444444444444444", "4.L....................4", "4......................4",
                                       "444444444444444444444444"});
        ScriptedPlatform p;
        FakeServices s{r.w()};
        s.realRules = true;
        Shell sh{r.w(), p, s};
        r.w().game.stepDelay = 50;
        p.keyPress(vk::kRight, 100);
        if (how == How::box) {
            p.command(600, [&] { sh.commands.pauseRoom(); });  // as About does, opened from the menu bar
        } else {
            p.keyPress(how == How::ctrl ? vk::kControl : vk::kAlt, 600, true);
        }
        int stepsAt = 0;
        bool blinking = false;
        p.command(800, [&] { stepsAt = s.attemptSteps; });
        p.command(2000, [&] {
            blinking = p.blinking;
            sh.commands.abort();
        });
        sh.roomLoop.playRoom();
        const std::string what = how == How::ctrl ? "Ctrl" : how == How::alt ? "Alt" : "a box";
        EXPECT_GT(stepsAt, 5) << what;
        EXPECT_EQ(s.attemptSteps, stepsAt) << what << ": no step after it";
        EXPECT_TRUE(blinking) << what << ": the room waits for a key";
    }
}

// As a player met it: the room played on when the window lost the focus or
// was minimised, and a dying countdown ended behind the player's back. The
// room pauses then, walking or dying, and a key goes on.
TEST_F(ShellPlay, LosingTheFocusPausesTheRoomUntilAKey) {
    struct Case {
        const char* what;
        const char* row;  // the Zembrilote's
    };
    for (const Case c : {Case{"walking", "4.L....................4"}, Case{"dying", "4.L......Z.............4"}}) {
        test::Room r = test::makeRoom({"444444444444444444444444", c.row, "4......................4",
                                       "444444444444444444444444"});
        ScriptedPlatform p;
        FakeServices s{r.w()};
        s.realRules = true;
        Shell sh{r.w(), p, s};
        World& w = r.w();
        w.game.stepDelay = 50;
        p.keyPress(vk::kRight, 100);
        p.focusLoss(800);
        int stepsAt = 0;
        bool dying = false;
        p.command(1000, [&] {
            stepsAt = s.attemptSteps;
            dying = w.objects[w.objects.playerIndex()].state == 2;
        });
        int stepsBeforeKey = 0;
        p.command(5500, [&] { stepsBeforeKey = s.attemptSteps; });
        p.keyTap('X', 5600, 20);  // the player is back
        p.command(6000, [&] { sh.commands.abort(); });
        sh.roomLoop.playRoom();
        EXPECT_EQ(dying, std::string(c.what) == "dying") << c.what;
        EXPECT_GT(stepsAt, 5) << c.what;
        EXPECT_EQ(stepsBeforeKey, stepsAt) << c.what << ": no step while the window was away";
        EXPECT_GT(s.attemptSteps, stepsAt) << c.what << ": the key went on";
        EXPECT_EQ(w.game.outcome, kOutcomeAbort) << c.what << ": the countdown never ended the room behind the player's back";
    }
}

}  // namespace
}  // namespace zem
