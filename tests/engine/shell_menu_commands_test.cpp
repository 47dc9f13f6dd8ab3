// Menu commands through the session and room loops, on the scripted platform
// and the fake services: Open Room File (confirmed, cancelled, failing),
// Edit Room, Open (a saved game) during play, and the About box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/shell.h"
#include "solutions/saved_games.h"
#include "tests/support/fake_services.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/scripted_platform.h"

namespace zem {
namespace {

using testing::FakeRoom;
using testing::FakeServices;
using testing::FatalErrorRaised;
using testing::ScriptedPlatform;

class MenuCommands : public ::testing::Test {
protected:
    MenuCommands() { services.files["ROOMS.DAT"] = FakeServices::rooms(3); }
    GameState& game() { return world.game; }
    long logCount(const std::string& entry) const {
        return std::count(services.log.begin(), services.log.end(), entry);
    }
    void quitAt(std::int64_t ms) {
        platform.command(ms, [this] { shell.commands.quit(); });
    }

    testing::FatalTrap fatalTrap;
    World world;
    ScriptedPlatform platform;
    FakeServices services{world};
    Shell shell{world, platform, services};
};

// Game > Open Room File during play: the room ends with the penalty, the
// game ends with its top-score check, then the file dialog. Confirmed, the
// chosen file is played from a new game; cancelled, the same file is. A file
// the game cannot play (gone, holding no rooms, with a room that would stop
// the game at its set-up) is refused with a box saying why, and the game
// goes on with the file it had, from a new game.
TEST_F(MenuCommands, OpenRoomFileConfirmedCancelledAndRefused) {
    enum class Answer { Confirm, Cancel, Missing, Empty, Broken };
    for (const Answer answer : {Answer::Confirm, Answer::Cancel, Answer::Missing, Answer::Empty, Answer::Broken}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        s.files["ROOMS.DAT"] = FakeServices::rooms(3);
        s.files["/rooms/OTHER.DAT"] = {FakeRoom{"Cave", 5, {}}, FakeRoom{"Mine", 6, {}}};
        s.files["/rooms/EMPTY.DAT"] = {};
        s.files["/rooms/BROKEN.DAT"] = {FakeRoom{"Crack", 7, {}}};
        s.broken["/rooms/BROKEN.DAT"] = "File /rooms/BROKEN.DAT: room 1 is damaged (its check value does not match)";
        const char* chosenFile = answer == Answer::Confirm ? "/rooms/OTHER.DAT"
                                 : answer == Answer::Missing ? "/rooms/GONE.DAT"
                                 : answer == Answer::Empty   ? "/rooms/EMPTY.DAT"
                                                             : "/rooms/BROKEN.DAT";
        std::vector<std::string> atDialog;  // the log when the dialog came up
        p.fileDialog = [&](const std::string& title, std::string& chosen) {
            atDialog = s.log;
            if (title != "Open" || answer == Answer::Cancel) return false;
            chosen = chosenFile;
            return true;
        };
        p.command(50, [&] { w.game.score = 80; });
        p.keyTap(vk::kSpace, 100, 20);
        p.command(300, [&] { sh.commands.openRoomFile(); });
        p.command(700, [&] { sh.commands.quit(); });
        const std::string what = std::to_string(static_cast<int>(answer));
        ASSERT_NO_THROW(sh.session.runSession()) << what;
        // The game ended first: the penalty, then the top-score check, then
        // the dialog.
        ASSERT_FALSE(atDialog.empty()) << what;
        EXPECT_EQ(atDialog.back(), "top score 30 0") << what;
        ASSERT_FALSE(p.boxes.empty());
        EXPECT_NE(std::find(p.boxes.begin(), p.boxes.end(), "file dialog|Open"), p.boxes.end()) << what;
        // Room files and room sources both, as the command line plays them.
        ASSERT_EQ(p.fileFilters.size(), 1U) << what;
        EXPECT_NE(p.fileFilters[0].find("*.DAT"), std::string::npos) << what;
        EXPECT_NE(p.fileFilters[0].find("*.room"), std::string::npos) << what;
        const bool refused = answer != Answer::Confirm && answer != Answer::Cancel;
        if (refused) {
            const std::string why = answer == Answer::Missing ? "File: /rooms/GONE.DAT not found"
                                    : answer == Answer::Empty ? "File /rooms/EMPTY.DAT holds no rooms"
                                                              : s.broken["/rooms/BROKEN.DAT"];
            EXPECT_EQ(p.boxes.back(), "Open|" + why + "\nThe game goes on with the room file ROOMS.DAT.") << what;
            EXPECT_EQ(std::count(s.log.begin(), s.log.end(), std::string("open ") + chosenFile), 1) << what;
            EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "open ROOMS.DAT"), 2) << what << ": opened again";
        }
        const std::vector<std::string> captions =
            answer == Answer::Confirm ? std::vector<std::string>{"Room 1 (bonus 10)", "Cave (bonus 5)"}
                                      : std::vector<std::string>{"Room 1 (bonus 10)", "Room 1 (bonus 10)"};
        EXPECT_EQ(p.captions, captions) << what;
        EXPECT_EQ(w.game.score, 0) << what;  // a new game
        const long opens = std::count(s.log.begin(), s.log.end(), "open /rooms/OTHER.DAT");
        EXPECT_EQ(opens, answer == Answer::Confirm ? 1 : 0) << what;
        // Cancelled, the file stays open: it is closed once, at the end.
        const long closes = answer == Answer::Cancel ? 1 : answer == Answer::Confirm ? 2 : 3;
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "close"), closes) << what;
    }
}

// Game > Edit Room ends the attempt; once play has begun that costs 50
// points. The room is then set up afresh from the edited room in memory, not
// restored and not read from the file again.
TEST_F(MenuCommands, EditRoomCostsFiftyInPlayAndSetsTheEditedRoomUpAfresh) {
    for (const bool duringPlay : {true, false}) {
        World w;
        ScriptedPlatform p;
        FakeServices s{w};
        Shell sh{w, p, s};
        s.files["ROOMS.DAT"] = FakeServices::rooms(3);
        p.command(50, [&] { w.game.score = 120; });
        if (duringPlay) p.keyTap(vk::kSpace, 100, 20);
        p.command(300, [&] {
            s.recordInMemory.bonus = 77;  // what the panel saved (or left) in memory
            sh.commands.roomEdited();
        });
        p.command(600, [&] { sh.commands.quit(); });
        sh.session.runSession();
        EXPECT_EQ(p.captions, (std::vector<std::string>{"Room 1 (bonus 10)", "Room 1 (bonus 77)"}));
        EXPECT_EQ(w.game.score, duringPlay ? 70 : 120) << "during play " << duringPlay;
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "setup"), 2);
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "restore"), 0);
        EXPECT_EQ(std::count(s.log.begin(), s.log.end(), "read 1"), 1);
        EXPECT_FALSE(s.restartPoint);  // dropped by the editor; Quit came before a new one
    }
}

// What the slot dialog and the dispatcher are to loadGame, here the loops'.
struct SlotHost final : SavedGameHost {
    SlotHost(Shell& shell, FakeServices& services) : shell_(shell), services_(services) {}
    int chooseSlot(bool saveMode, const SavedGameSlots&) override { return saveMode ? 0 : 2; }
    void warn(const std::string&, const std::string&) override {}
    void dropRestartPoint() override { services_.dropRestartPoint(); }
    void dispatchCommand(int kind, int code) override { shell_.dispatcher.dispatchCommand(kind, code); }
    Shell& shell_;
    FakeServices& services_;
};

// Game > Open during play: the saved game takes over at no cost, its next
// room not completed is set up afresh.
TEST_F(MenuCommands, OpenASavedGameDuringPlayCostsNothing) {
    SavedGameSlots slots{};
    slots[1].score = 345;
    slots[1].roomNumber = 1;
    slots[1].completedRooms[0] = 1;  // room 1 done: the game goes on at room 2
    SlotHost host{shell, services};
    platform.command(50, [this] { game().score = 80; });
    platform.keyTap(vk::kSpace, 100, 20);
    platform.command(300, [&] { ASSERT_TRUE(loadGame(slots, game(), host)); });
    quitAt(600);
    shell.session.runSession();

    EXPECT_EQ(platform.captions, (std::vector<std::string>{"Room 1 (bonus 10)", "Room 2 (bonus 20)"}));
    EXPECT_EQ(game().outcome, kOutcomeQuit);
    EXPECT_EQ(game().score, 345);  // the slot's, with nothing taken off
    EXPECT_EQ(logCount("top score 345 1"), 1);
    EXPECT_EQ(logCount("read 2"), 1);
    EXPECT_EQ(logCount("restore"), 0);
    EXPECT_TRUE(slots[1].empty());
    EXPECT_EQ(services.restartPointsTaken, 1);  // room 2 never started: only room 1's
}

// Help > About, chosen from the menu during play (the menu bar click paused
// the room): the title picture stays, with the player's blinking off, until
// a key or a click; other messages and key releases do not end it. Then the
// room is drawn again, blinking on, and still waits: the key that ended the
// About box does not resume play, the next one does.
TEST_F(MenuCommands, TheAboutBoxShowsTheTitleUntilAKeyAndThePauseGoesOn) {
    services.openRoomFile("ROOMS.DAT");
    services.fillRoomList();
    services.readRoomRecord(1);
    services.setUpRoom();
    int stepsAtMenu = -1;
    int stepsAtKey = -1;
    bool blinkingDuringAbout = true;
    long presentsBeforeEnd = 0;
    platform.keyTap(vk::kSpace, 100, 20);
    platform.menuBarClick(300, [&] { stepsAtMenu = services.attemptSteps; });
    platform.command(350, [&] { shell.session.aboutBox(); });
    platform.command(600, [&] {
        blinkingDuringAbout = platform.blinking;
        presentsBeforeEnd = services.presents;
    });
    platform.keyRelease(vk::kSpace, 650);  // no input event
    platform.keyTap('X', 900, 20);         // ends the About box
    platform.command(1200, [&] { stepsAtKey = services.attemptSteps; });
    platform.keyTap('X', 1500, 20);  // resumes
    platform.command(2000, [this] { shell.commands.abort(); });
    shell.roomLoop.playRoom();

    EXPECT_EQ(std::count(services.log.begin(), services.log.end(), "show title"), 1);
    EXPECT_FALSE(blinkingDuringAbout);
    EXPECT_GT(services.presents, presentsBeforeEnd);  // the room is shown again
    EXPECT_EQ(stepsAtKey, stepsAtMenu) << "no step ran from the menu click to the resume";
    EXPECT_GT(services.attemptSteps, stepsAtKey + 5);  // the second key resumed play
    EXPECT_EQ(game().outcome, kOutcomeAbort);
}

}  // namespace
}  // namespace zem
