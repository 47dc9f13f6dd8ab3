// Room commands on the game state, the next-room choice and crediting.
#include <gtest/gtest.h>

#include "shell/room_commands.h"

namespace zem {
namespace {

// Each row is one code sent as a room command, with the flags and the step in room number it must
// leave. The code becomes the outcome in every row, even for 0 and 8, which set no flag. Codes 5,
// 6 and 9 stop the room without aborting it, and only 4 moves the room number, from 5 to 6.
TEST(DispatchCommand, RoomCommandsSetOutcomeAndFlags) {
    struct Case {
        int code;
        bool aborted, stops;
        int roomDelta;
    };
    const Case cases[] = {{0, false, false, 0}, {1, true, true, 0}, {2, true, true, 0},  {3, true, true, 0},
                          {4, true, true, 1},   {5, false, true, 0}, {6, false, true, 0}, {7, true, true, 0},
                          {8, false, false, 0}, {9, false, true, 0}};
    for (const Case& k : cases) {
        GameState game;
        game.roomNumber = 5;
        // The default is true, so without this reset the rows that must leave the flag alone would
        // fail, and the others would pass without the command having written it.
        game.stopWaiting = false;
        dispatchCommand(game, kRoomCommand, k.code);
        EXPECT_EQ(game.outcome, k.code);
        EXPECT_EQ(game.roomAborted, k.aborted) << k.code;
        EXPECT_EQ(game.stopRoom, k.stops) << k.code;
        EXPECT_EQ(game.stopWaiting, k.stops) << k.code;
        EXPECT_EQ(game.roomNumber, 5 + k.roomDelta) << k.code;
    }
}

// Within the solution kind, code 5 reaches showSolution and code 6 recordSolution. The outcome is
// preset to 7, a code not sent here, so a stray write would show.
TEST(DispatchCommand, OtherKindsGoToTheSolutionCommandsOrNowhere) {
    struct Log : SolutionCommands {
        int shows = 0, records = 0;
        void showSolution(GameState&) override { ++shows; }
        void recordSolution(GameState&) override { ++records; }
    } log;
    GameState game;
    game.outcome = 7;
    dispatchCommand(game, kSolutionCommand, 5, &log);
    dispatchCommand(game, kSolutionCommand, 6, &log);
    dispatchCommand(game, kSolutionCommand, 6);  // nobody to take it: nothing
    // As a room command code 4 would move on to room 2 and stop the room; under kind 1 the number
    // stays 1 and nothing is called.
    dispatchCommand(game, 1, 4, &log);
    EXPECT_EQ(log.shows, 1);
    EXPECT_EQ(log.records, 1);
    EXPECT_EQ(game.outcome, 7);
    EXPECT_EQ(game.roomNumber, 1);
    EXPECT_FALSE(game.stopRoom);
}

// The search begins at the current room number itself, not the one after it, and goes round once.
// If every room is completed the result is one past the last, such as 6 for five rooms.
TEST(ChooseNextRoom, SkipsCompletedRoomsAndWraps) {
    struct Case {
        int rooms, start;
        std::vector<int> completed;
        int expected;
    };
    const Case cases[] = {
        {5, 3, {}, 3},              // not completed: it is the choice
        {5, 6, {}, 1},              // past the end starts again at 1
        {5, 3, {3, 4}, 5},          // the next one not completed
        {5, 5, {5}, 1},             // wraps to the first not completed
        {5, 4, {1, 2, 4, 5}, 3},    // wraps past the completed first rooms
        {5, 6, {1, 2, 4, 5}, 3},    // Next Room on the last room
        {5, 3, {1, 2, 3, 4, 5}, 6}, // every room completed
        {1, 2, {}, 1},              // the only room, played again
        {200, 201, {1}, 2},
    };
    for (const Case& k : cases) {
        GameState game;
        game.roomNumber = k.start;
        // Flags count from 0 and rooms from 1, so room 3 is flag 2.
        for (int room : k.completed) game.completedRooms[static_cast<std::size_t>(room - 1)] = 1;
        chooseNextRoom(game, k.rooms);
        EXPECT_EQ(game.roomNumber, k.expected) << "start " << k.start;
    }
}

// The first row gives 100 + 20 + 300 = 420 and moves on from room 3 to 4. An abort takes 50 and
// leaves out the points made in the room: 80 becomes 30, not 40, and 30 stops at 0. An attempt
// neither solved nor aborted changes nothing.
TEST(Crediting, SolvedRoomsCreditAndAbortsCostFiftyDownToZero) {
    struct Case {
        int score, roomScore, bonus;
        bool solved, aborted, creditAllowed;
        int expectedScore, expectedRoom;
        bool completed;
    };
    const Case cases[] = {
        {100, 20, 300, true, false, true, 420, 4, true},
        {100, 20, 300, true, false, false, 100, 3, false},  // recorded or replayed: no credit
        {30, 0, 300, false, true, true, 0, 3, false},
        {80, 10, 300, false, true, true, 30, 3, false},
        {50, 0, 0, false, true, true, 0, 3, false},
        {0, 0, 0, false, false, true, 0, 3, false},
    };
    for (const Case& k : cases) {
        GameState game;
        game.score = k.score;
        game.roomScore = k.roomScore;
        game.bonus = k.bonus;
        game.solved = k.solved;
        game.roomAborted = k.aborted;
        game.roomNumber = 3;
        settleRoomAttempt(game, k.creditAllowed);
        EXPECT_EQ(game.score, k.expectedScore) << k.score;
        EXPECT_EQ(game.roomNumber, k.expectedRoom) << k.score;
        EXPECT_EQ(game.completedRooms[2] != 0, k.completed) << k.score;
    }
}

TEST(Crediting, ACommandInTheSameStepKeepsItsChoiceOfRoom) {
    GameState game;
    game.attemptRoom = 3;
    game.roomNumber = 3;
    game.solved = true;
    dispatchCommand(game, kRoomCommand, kOutcomeNextRoom);  // roomNumber 4, aborted
    // Takes back the abort the command has just set, so that the attempt is settled as solved
    // alone, with room number 4 already chosen.
    game.roomAborted = false;
    game.bonus = 100;
    settleRoomAttempt(game, true);
    EXPECT_EQ(game.completedRooms[2], 1) << "the attempt's room is credited";
    EXPECT_EQ(game.completedRooms[3], 0);
    EXPECT_EQ(game.roomNumber, 4) << "not moved on twice";
    EXPECT_EQ(game.score, 100);
}

// Room 201 would need flag 200. The bonus still counts and the number still goes up by one; just
// the flag is left out.
TEST(Crediting, ARoomNumberOutsideTheFlagsCreditsWithoutWritingPastThem) {
    GameState game;
    game.roomNumber = 201;
    game.bonus = 10;
    creditSolvedRoom(game);
    EXPECT_EQ(game.score, 10);
    EXPECT_EQ(game.roomNumber, 202);
}

// The other tests lean on these values: they set only the fields they are about and take the rest
// from here.
TEST(GameStateDefaults, InitialValues) {
    const GameState game;
    EXPECT_EQ(game.score, 0);
    EXPECT_EQ(game.roomNumber, 1);
    EXPECT_EQ(game.stepDelay, 50);
    EXPECT_TRUE(game.stopWaiting);
    EXPECT_FALSE(game.stopRoom);
    EXPECT_FALSE(game.mouseControl);
    EXPECT_EQ(game.outcome, kOutcomeNone);
    for (auto flag : game.completedRooms) EXPECT_EQ(flag, 0);
}

}  // namespace
}  // namespace zem
