// The four saved-game slots: the empty test, saving, loading, the dialog's
// enabled buttons, and the room chooser's choice.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "playfield/room_chooser.h"
#include "solutions/saved_games.h"
#include "tests/support/shown_texts.h"

namespace zem {
namespace {

// Stands in for the player and the shell while the saved-game functions run. A test sets the
// answer, calls saveGame or loadGame on its own slots and GameState, then compares the slots, the
// state and what the host recorded. Slot numbers in answers count from one, so answer 3 means
// savedGames[2], and the default 0 is a cancelled dialog. Drops and dispatches share one list so
// that their order can be checked too.
struct FakeHost final : SavedGameHost {
    int answer = 0;                 // the slot the player picks
    std::vector<bool> dialogModes;  // one entry per dialog shown
    std::vector<std::string> warnings;
    std::vector<std::string> calls;  // restart point drops and dispatches, in order

    int chooseSlot(bool saveMode, const SavedGameSlots&) override {
        dialogModes.push_back(saveMode);
        return answer;
    }
    void warn(const std::string& caption, const std::string& text) override {
        zem::testing::noteShownTexts(caption, text);
        warnings.push_back(text);
    }
    void dropRestartPoint() override { calls.push_back("drop"); }
    void dispatchCommand(int kind, int code) override {
        calls.push_back("dispatch " + std::to_string(kind) + "," + std::to_string(code));
    }
};

// The score is nonzero and fits in 16 bits, so a save is accepted unless a test overrides it. Two
// flags that are not neighbours are set, so a copy that stops after the first one shows up.
GameState gameInProgress() {
    GameState g;
    g.score = 2345;
    g.roomNumber = 9;
    g.completedRooms[0] = 1;
    g.completedRooms[7] = 1;
    return g;
}

TEST(SavedGames, EmptyIsDecidedByTheScoreAlone) {
    struct Case { std::uint16_t score; std::uint16_t room; std::uint8_t firstFlag; bool empty; };
    // The second row has a room and a completed flag but score 0 and still counts as empty; the
    // third has score 1 and nothing else and is occupied. Save mode offers just the empty slots,
    // load mode just the occupied ones.
    const Case cases[] = {{0, 0, 0, true}, {0, 12, 1, true}, {1, 0, 0, false}, {65535, 1, 0, false}};
    for (const Case& c : cases) {
        SavedGameSlot slot;
        slot.score = c.score;
        slot.roomNumber = c.room;
        slot.completedRooms[0] = c.firstFlag;
        EXPECT_EQ(slot.empty(), c.empty) << c.score;
        EXPECT_EQ(slotSelectable(slot, true), c.empty) << "save mode, score " << c.score;
        EXPECT_EQ(slotSelectable(slot, false), !c.empty) << "load mode, score " << c.score;
    }
}

TEST(SavedGames, SavingFillsTheChosenSlotAndEndsTheSession) {
    struct Case { std::int32_t score; std::uint16_t stored; };
    // A slot keeps the low 16 bits of the score: 70000 - 65536 = 4464, and -1 becomes 65535.
    const Case cases[] = {{2345, 2345}, {70000, 4464}, {65535, 65535}, {-1, 65535}};
    for (const Case& c : cases) {
        SavedGameSlots savedGames{};
        GameState g = gameInProgress();
        g.score = c.score;
        FakeHost host;
        host.answer = 3;
        EXPECT_TRUE(saveGame(savedGames, g, host));
        EXPECT_EQ(host.dialogModes, std::vector<bool>{true});
        const SavedGameSlot& s = savedGames[2];
        EXPECT_EQ(s.score, c.stored);
        EXPECT_EQ(s.roomNumber, 9);
        EXPECT_EQ(s.reserved, 0);
        EXPECT_EQ(s.completedRooms, g.completedRooms);
        EXPECT_TRUE(savedGames[0].empty() && savedGames[1].empty() && savedGames[3].empty());
        // Comparing the whole list also proves that saving drops no restart point.
        EXPECT_EQ(host.calls, std::vector<std::string>{"dispatch 0,6"});
    }
}

TEST(SavedGames, SaveRefusedOrCancelledChangesNothing) {
    struct Case { const char* what; std::int32_t score; int answer; bool occupied3; bool dialog; bool warned; };
    // Scores of 65536 and -65536 are nonzero, but their low 16 bits are 0, so the saved slot would
    // read as empty. They are refused like score 0, with a warning and before any dialog. A bad
    // choice in the dialog, slot 3 when occupied or slot 5 of four, fails without a warning.
    const Case cases[] = {
        {"cancel", 500, 0, false, true, false},
        {"score 0", 0, 1, false, false, true},
        {"score 65536", 65536, 1, false, false, true},
        {"score -65536", -65536, 1, false, false, true},
        {"occupied slot", 500, 3, true, true, false},
        {"no such slot", 500, 5, false, true, false},
    };
    for (const Case& c : cases) {
        SavedGameSlots savedGames{};
        if (c.occupied3) {
            savedGames[2].score = 42;
            savedGames[2].roomNumber = 4;
        }
        const SavedGameSlots before = savedGames;
        GameState g = gameInProgress();
        g.score = c.score;
        FakeHost host;
        host.answer = c.answer;
        EXPECT_FALSE(saveGame(savedGames, g, host)) << c.what;
        EXPECT_EQ(host.dialogModes.size(), c.dialog ? 1u : 0u) << c.what;
        EXPECT_EQ(host.warnings.size(), c.warned ? 1u : 0u) << c.what;
        EXPECT_TRUE(host.calls.empty()) << c.what << ": nothing is dispatched";
        for (std::size_t i = 0; i < kSlotCount; ++i) {
            EXPECT_EQ(savedGames[i].score, before[i].score) << c.what;
            EXPECT_EQ(savedGames[i].roomNumber, before[i].roomNumber) << c.what;
        }
    }
}

TEST(SavedGames, LoadingTakesTheSlotAndEmptiesIt) {
    SavedGameSlots savedGames{};
    savedGames[1].score = 4464;  // a game saved with 70000
    savedGames[1].roomNumber = 14;
    savedGames[1].reserved = 7;
    savedGames[1].completedRooms[13] = 1;
    GameState g;
    g.score = 99;
    // This flag is clear in the slot, so finding it 0 after the load shows that the flags are
    // replaced, not merged.
    g.completedRooms[0] = 1;
    FakeHost host;
    host.answer = 2;
    ASSERT_TRUE(loadGame(savedGames, g, host));
    EXPECT_EQ(host.dialogModes, std::vector<bool>{false});
    EXPECT_EQ(g.score, 4464);
    EXPECT_EQ(g.roomNumber, 14);
    EXPECT_EQ(g.completedRooms[13], 1);
    EXPECT_EQ(g.completedRooms[0], 0);
    EXPECT_TRUE(savedGames[1].empty());
    // An emptied slot goes back to room 1, not 0.
    EXPECT_EQ(savedGames[1].roomNumber, 1);
    EXPECT_EQ(savedGames[1].reserved, 0);
    EXPECT_EQ(savedGames[1].completedRooms, decltype(savedGames[1].completedRooms){});
    // The restart point of the old game must go before the command is dispatched; the list
    // comparison fixes that order.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"drop", "dispatch 0,5"}));

    // The same slot cannot be loaded twice, and is free for the next save.
    FakeHost again;
    again.answer = 2;
    GameState after = g;
    EXPECT_FALSE(loadGame(savedGames, after, again));
    EXPECT_TRUE(again.calls.empty());
    EXPECT_EQ(after.score, g.score);
    EXPECT_TRUE(slotSelectable(savedGames[1], true));
}

TEST(SavedGames, LoadedRoomBelowOneBecomesOne) {
    struct Case { std::uint16_t stored; std::int32_t loaded; };
    // Only a stored 0 is raised to 1. 65535 must stay positive when widened to 32 bits; read as
    // signed it would be -1 and end up as room 1.
    const Case cases[] = {{0, 1}, {1, 1}, {200, 200}, {65535, 65535}};
    for (const Case& c : cases) {
        SavedGameSlots savedGames{};
        savedGames[0].score = 10;
        savedGames[0].roomNumber = c.stored;
        GameState g;
        FakeHost host;
        host.answer = 1;
        ASSERT_TRUE(loadGame(savedGames, g, host));
        EXPECT_EQ(g.roomNumber, c.loaded) << c.stored;
    }
}

TEST(SavedGames, LoadCancelledChangesNothing) {
    SavedGameSlots savedGames{};
    savedGames[0].score = 10;
    GameState g = gameInProgress();
    // The answer stays 0, so the dialog is cancelled although slot 1 could be loaded.
    FakeHost host;
    EXPECT_FALSE(loadGame(savedGames, g, host));
    EXPECT_EQ(savedGames[0].score, 10);
    EXPECT_EQ(g.score, 2345);
    EXPECT_TRUE(host.calls.empty());
}

TEST(RoomChooser, EntryForTheCurrentRoomAndRoomForTheChoice) {
    struct Case { int roomNumber; int entries; int entry; };
    // Rooms count from one and entries from zero, so room 12 is entry 11. A room outside 1 to the
    // number of entries gives -1, as does room 1 in an empty list.
    const Case cases[] = {{12, 30, 11}, {1, 30, 0}, {30, 30, 29}, {31, 30, -1}, {0, 30, -1}, {1, 0, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(chooserEntryFor(c.roomNumber, c.entries), c.entry) << c.roomNumber << "/" << c.entries;
    }
    EXPECT_EQ(roomForChooserEntry(11), 12);
    EXPECT_EQ(roomForChooserEntry(0), 1);
    // With no entry chosen, plain adding would give room 0; the result is held at room 1.
    EXPECT_EQ(roomForChooserEntry(-1), 1);
}

}  // namespace
}  // namespace zem
