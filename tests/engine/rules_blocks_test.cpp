// Falling and pushed objects: landing, kills by class, the balloon's squash,
// pushes by the player and endPush's fall two moves deep.
#include <gtest/gtest.h>

#include <functional>

#include "rules/object_states.h"
#include "rules/random.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;
using Sounds = std::vector<std::string>;

// A block falls one cell onto a monster or the player right below it.
TEST(Blocks, FallingOntoWhatLiesBelow) {
    struct Case {
        char block;
        char victim;
        bool killed;
        Sounds sounds;        // after the first step
        std::int32_t points;
        int blockSubY;        // the block moved on into the freed row, or not
    };
    const Case cases[] = {
        {'R', 'S', true, {"play 4"}, 3, 6},    // rock kills the snail
        {'R', 'Z', true, {"play 2"}, 6, 6},
        {'R', 'U', true, {"play 3"}, 10, 6},
        {'R', 'V', true, {"play 16"}, 10, 6},
        {'R', 'W', false, {}, 0, 0},           // not the crusher
        {'Y', 'W', true, {"play 16"}, 10, 6},  // iron and pots kill it
        {'P', 'W', true, {"play 16"}, 10, 6},
        {'R', 'L', true, {"play 12"}, 0, 6},   // the player dies
        {'B', 'L', false, {}, 0, 0},           // never by a balloon
        {'B', 'Z', true, {"play 2"}, 6, 6},    // the balloon squashes upwards
        {'B', 'W', false, {}, 0, 0},
        {'B', 'U', true, {"play 3"}, 10, 6},   // the alien and the spider are squashed too
        {'B', 'V', true, {"play 16"}, 10, 6},
    };
    for (const Case& c : cases) {
        const bool rises = c.block == 'B';
        const std::string blockRow = std::string("4") + c.block + ".4";
        const std::string victimRow = std::string("4") + c.victim + ".4";
        const bool victimIsPlayer = c.victim == 'L';
        // Victims stand boxed in so they cannot walk away in the first step.
        Room room = rises ? makeRoom({"4444", victimRow, "4..4", blockRow, "4..4", "4444",
                                      victimIsPlayer ? "4..4" : "4L.4", "4444"})
                          : makeRoom({"4444", blockRow, "4..4", victimRow, "4..4", "4444",
                                      victimIsPlayer ? "4..4" : "4L.4", "4444"});
        const int victimRowNumber = rises ? 2 : 4;
        const int victim = room.cell(2, victimRowNumber + 1);
        const int block = room.cell(2, rises ? 4 : 2);
        runSteps(room, 1);
        const std::string what = std::string(1, c.block) + " onto " + c.victim;
        EXPECT_EQ(room.object(victim).state, c.killed ? 2 : 0) << what;
        EXPECT_EQ(room.host->sounds(), c.sounds) << what;
        EXPECT_EQ(room.w().game.roomScore, c.points) << what;
        EXPECT_EQ(room.object(block).subY, c.blockSubY) << what;
        if (c.killed) {
            // The row toward the block was given free; the other row still holds the victim.
            const int freedRow = rises ? victimRowNumber + 1 : victimRowNumber;
            const int keptRow = rises ? victimRowNumber : victimRowNumber + 1;
            EXPECT_NE(room.cell(2, freedRow), victim) << what;
            EXPECT_EQ(room.cell(2, keptRow), victim) << what;
            EXPECT_EQ(room.cell(3, keptRow), victim) << what;
            // Drawn pressed into the row it keeps.
            EXPECT_EQ(room.object(victim).bounds, (Rect{cellRect(2, keptRow).left, cellRect(2, keptRow).top,
                                                         cellRect(3, keptRow).right, cellRect(3, keptRow).bottom}))
                << what;
        }
    }
}

TEST(Blocks, RockRestsOnDyingSnailUntilItIsRemoved) {
    Room room = makeRoom({"4444", "4R.4", "4..4", "4S.4", "4..4", "4444", "4L.4", "4444"});
    const int rock = room.find(kRots);
    const int slak = room.find(kSlak);
    runSteps(room, 2);
    EXPECT_EQ(room.object(rock).row, 3);
    runSteps(room, 38);  // 40 steps: the snail still holds its lower row
    EXPECT_EQ(room.object(slak).state, 2);
    EXPECT_EQ(room.object(slak).timer, 0);
    EXPECT_EQ(room.object(rock).row, 3);
    runSteps(room, 1);  // 41st: removed
    EXPECT_TRUE(room.object(slak).isRemoved());
    EXPECT_EQ(room.cell(2, 5), 0);
    EXPECT_EQ(room.object(rock).subY, 0);
    runSteps(room, 1);  // and the rock falls on
    EXPECT_EQ(room.object(rock).subY, 6);
}

TEST(Blocks, PotSolvesOnlyWithItsLeftColumnOnTheTarget) {
    struct Case {
        const char* targetRow;
        bool solved;
    };
    const Case cases[] = {{"4A.4", true}, {"4.A4", false}};
    for (const Case& c : cases) {
        Room room = makeRoom({"4444", "4P.4", "4..4", "4..4", c.targetRow, "4444", "4L.4", "4444"});
        runSteps(room, 1);
        EXPECT_FALSE(room.w().game.solved);
        runSteps(room, 1);  // the pot arrives on row 3, its bottom on the target's top
        EXPECT_EQ(room.w().game.solved, c.solved) << c.targetRow;
        runSteps(room, 3);
        EXPECT_EQ(room.w().game.solved, c.solved) << c.targetRow;
    }
}

TEST(Blocks, PotPushedAlongTheRowAboveTheTargetSolvesAtTheEndOfTheCellStep) {
    Room room = makeRoom({"44444444", "4L.P...4", "4......4", "4444A444"});
    test::command(room, 'L');
    runSteps(room, 2);
    EXPECT_FALSE(room.w().game.solved);
    runSteps(room, 1);
    EXPECT_TRUE(room.w().game.solved);
}

TEST(Blocks, EarlierObjectInTheTableClaimsSharedCellsFirst) {
    // The falling rock and the snail walking left both want cell (5, 4) in the
    // first step; the rock (class 3) steps before the snail (class 10).
    Room room = makeRoom({"4444444", "4..R..4", "4.....4", "4....S4", "4.....4", "4444444", "4L....4"});
    const int rock = room.find(kRots);
    const int slak = room.find(kSlak);
    runSteps(room, 1);
    EXPECT_EQ(room.object(rock).subY, 6);
    EXPECT_EQ(room.cell(4, 4), rock);
    EXPECT_EQ(room.cell(5, 4), rock);
    EXPECT_EQ(room.object(slak).column, 6) << "blocked by the rock";
    EXPECT_EQ(room.object(slak).subX, 0);
    EXPECT_NE(room.object(slak).direction, kLeft) << "and turned";
}

// Each block lands once with its sound, a cell below (a balloon a cell above).
TEST(Blocks, BlocksLandOnceWithTheirSound) {
    struct Case {
        char block;
        const char* sound;
    };
    const Case cases[] = {{'P', "soft 15"}, {'Y', "soft 14"}, {'T', "soft 14"},
                          {'R', "soft 13"}, {'X', "soft 13"}, {'B', "soft 13"}};
    for (const Case& c : cases) {
        std::string start = "4.....4";
        start[1] = c.block;
        Room room = c.block == 'B'
                        ? makeRoom({"4444444", "4.....4", "4.....4", start, "4.....4", "4444444", "4L....4"})
                        : makeRoom({"4444444", start, "4.....4", "4.....4", "4.....4", "4444444", "4L....4"});
        runSteps(room, 12);
        EXPECT_EQ(room.host->sounds(), Sounds{c.sound}) << c.block;
    }
}

// The player pushes blocks one cell to the right.
TEST(Blocks, PlayerPushes) {
    struct Case {
        const char* row;     // L at column 2, the block at column 4
        bool moves;
        Sounds firstSounds;  // first step's sounds
        bool blockDies;
    };
    const Case cases[] = {
        {"4L.P..4", true, {"step 7"}, false},
        {"4L.Y..4", true, {"step 7"}, false},
        {"4L.R..4", true, {"step 7"}, false},
        {"4L.B..4", true, {"step 7"}, false},
        {"4L.P.44", false, {"play 15"}, false},
        {"4L.Y.44", false, {"play 14"}, false},
        {"4L.R.44", false, {"play 11"}, true},
        {"4L.B.44", false, {"play 10"}, true},
    };
    for (const Case& c : cases) {
        // A ceiling keeps the balloon from rising.
        Room room = makeRoom({"4444444", c.row, "4.....4", "4444444"});
        const int block = room.cell(4, 2);
        test::command(room, 'L');
        runSteps(room, 1);
        EXPECT_EQ(room.host->sounds(), c.firstSounds) << c.row;
        runSteps(room, 2);
        EXPECT_EQ(room.object(block).column, c.moves ? 5 : 4) << c.row;
        EXPECT_EQ(room.player().column, c.moves ? 3 : 2) << c.row;
        EXPECT_EQ(room.object(block).state, c.blockDies ? 2 : 0) << c.row;
        // Both got their own values back at the boundary (a dying block keeps what it had).
        if (!c.blockDies) {
            EXPECT_EQ(room.object(block).pushed, 0) << c.row;
            EXPECT_EQ(room.object(block).direction, c.row[3] == 'B' ? kUp : kDown) << c.row;
        }
        EXPECT_EQ(room.player().speed, 0) << c.row;
        EXPECT_EQ(room.player().pushed, 0) << c.row;
    }
}

TEST(Blocks, PushFailsSoundOnlyOnTheFirstAttemptInARow) {
    Room room = makeRoom({"444444", "4L.Y.4", "4....4", "444444"});
    test::command(room, 'L');
    // Held on through the next step, released for one, pressed again.
    test::ScriptedInput keys(room.w());
    keys.keys = {'L', 0, 'L', 'L'};
    EXPECT_EQ(runSteps(room, 5, &keys), "LLL");
    EXPECT_EQ(room.host->sounds(), (Sounds{"play 14", "play 14"}));
}

TEST(Blocks, PushedOverTheEdgeFallsAtOnceTwoMovesDeep) {
    for (const char* ledge : {"4L.P...4", "4L.R...4"}) {
        Room room = makeRoom({
            "44444444",
            ledge,
            "4......4",
            "4444...4",
            "4......4",
            "44444444",
        });
        const int block = room.cell(4, 2);
        test::command(room, 'L');
        runSteps(room, 3);
        MovingObject& o = room.object(block);
        EXPECT_EQ(o.column, 5) << ledge;
        EXPECT_EQ(o.direction, kDown) << ledge;
        EXPECT_EQ(o.row, 3) << ledge << ": a whole cell down in the step of the boundary";
        EXPECT_EQ(o.subY, 0) << ledge;
        EXPECT_EQ(room.host->sounds(), (Sounds{"step 7", "step 8", "soft 6"})) << ledge;
    }
}

// Pushed to the right with room behind: in each step the pot moves first
// (it is earlier in the table), then the player, 4 pixels each.
TEST(Blocks, PushedPotAndPlayerMoveTogether) {
    Room room = makeRoom({"44444444", "4L.P...4", "4......4", "44444444"});
    const int pot = room.find(kPot);
    test::command(room, 'L');
    for (const int sub : {4, 8, 0}) {
        runSteps(room, 1);
        EXPECT_EQ(room.object(pot).subX, sub);
        EXPECT_EQ(room.player().subX, sub);
    }
    EXPECT_EQ(room.object(pot).column, 5);
    EXPECT_EQ(room.player().column, 3);
    EXPECT_EQ(room.object(pot).direction, kDown);
    EXPECT_EQ(room.object(pot).speed, 6);
    EXPECT_EQ(room.object(pot).pushed, 0);
}

// After a move the next failed push sounds at once.
TEST(Blocks, FailedPushAfterAMoveSounds) {
    Room room = makeRoom({"44444444", "4L..P.44", "4......4", "44444444"});
    test::command(room, 'L');
    test::ScriptedInput keys(room.w());
    keys.keys = {'L', 'L', 'L', 'L', 'L'};
    runSteps(room, 5, &keys);
    EXPECT_EQ(room.player().column, 3);
    EXPECT_EQ(room.host->sounds(), (Sounds{"step 7", "step 8", "play 15"}));
}

TEST(Blocks, RockBrokenByAFailedPushIsRemovedAfterFortySteps) {
    Room room = makeRoom({"4444444", "4L.R.44", "4.....4", "4444444"});
    const int rock = room.find(kRots);
    test::command(room, 'L');
    runSteps(room, 1);
    EXPECT_EQ(room.object(rock).state, 2);
    runSteps(room, 40);
    EXPECT_EQ(room.cell(4, 2), rock);  // keeps all its cells while dying
    EXPECT_EQ(room.cell(5, 3), rock);
    runSteps(room, 1);
    EXPECT_TRUE(room.object(rock).isRemoved());
    test::command(room, 'L');
    runSteps(room, 3);
    EXPECT_EQ(room.player().column, 3);
}

TEST(Blocks, SpadeStunsTheMonsterItFallsOnAndVanishes) {
    for (const char monster : {'Z', 'S', 'U', 'W', 'V'}) {
        std::string row = "4..4";
        row[1] = monster;
        Room room = makeRoom({"4444", "4@.4", row, "4..4", "4444", "4L.4", "4444"});
        const int spade = room.find(kSchoppen);
        const int m = room.cell(2, 3);
        runSteps(room, 1);
        EXPECT_EQ(room.object(m).state, 1) << monster;
        EXPECT_EQ(room.object(m).timer, 199) << monster << ": stunned at 200, counted once in this step";
        EXPECT_EQ(room.object(spade).state, 2) << monster;
        EXPECT_EQ(room.host->sounds(), Sounds{"play 1"}) << monster;
        runSteps(room, 199);
        EXPECT_EQ(room.object(m).state, 1) << monster;
        runSteps(room, 1);  // the step after the timer reached 0
        EXPECT_EQ(room.object(m).state, 0) << monster;
        EXPECT_TRUE(room.object(spade).isRemoved()) << monster;
    }
}

// A spade that falls onto a monster that is already stunned or dying leaves
// the stun as it is, and vanishes all the same.
TEST(Blocks, SpadeOnAStunnedOrDyingMonsterVanishesWithoutStunning) {
    for (const bool dying : {false, true}) {
        Room room = makeRoom({"4444", "4@.4", "4Z.4", "4..4", "4444", "4L.4", "4444"});
        const int spade = room.find(kSchoppen);
        const int zwart = room.find(kZwart);
        if (dying) {
            killObject(room.w(), zwart);  // its upper row is free: the spade falls into it first
        } else {
            stunObject(room.w(), zwart);
            room.object(zwart).timer = 50;
        }
        room.host->clear();
        runSteps(room, dying ? 2 : 1);
        EXPECT_EQ(room.object(spade).state, 2) << dying;
        EXPECT_EQ(room.object(zwart).state, dying ? 2 : 1) << dying;
        EXPECT_EQ(room.object(zwart).timer, dying ? 38 : 49) << dying;
        EXPECT_TRUE(room.host->sounds().empty()) << dying;
    }
}

// A pot resting on a dying monster: its idle move is blocked by a victim, the
// kill changes nothing, and the retry is a plain move: one draw per step.
TEST(Blocks, PotOnADyingMonsterDrawsOncePerStep) {
    Room room = makeRoom({"4444", "4P.4", "4..4", "4Z.4", "4..4", "4444", "4L.4", "4444"});
    const int pot = room.find(kPot);
    const int zwart = room.find(kZwart);
    runSteps(room, 1);  // one draw at rest, the kill, then into the freed row
    ASSERT_EQ(room.object(zwart).state, 2);
    runSteps(room, 1);
    ASSERT_EQ(room.object(pot).row, 3);
    ASSERT_EQ(room.object(pot).subY, 0);
    runSteps(room, 10);
    EXPECT_EQ(room.object(pot).row, 3);
    World fresh;
    fresh.rules.randomSeed = 1;
    for (int i = 0; i < 11; ++i) nextRandom(fresh);
    EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed);
}

// A failed push of an iron block resets its frame, but only on the first
// attempt in a row, with its sound.
TEST(Blocks, FailedIronPushResetsItsFrameOnTheFirstAttempt) {
    Room room = makeRoom({"444444", "4L.Y.4", "4....4", "444444"});
    const int iron = room.find(kYzer);
    room.object(iron).frame = 3;
    test::command(room, 'L');
    runSteps(room, 1);
    EXPECT_EQ(room.object(iron).frame, 1);
    room.object(iron).frame = 3;
    test::command(room, 'L');
    runSteps(room, 1);
    EXPECT_EQ(room.object(iron).frame, 3) << "the second attempt in a row leaves it";
    EXPECT_EQ(room.host->sounds(), Sounds{"play 14"});
}

// A block that is already on a borrowed move cannot be pushed again before
// its cell boundary: the player is blocked, silently, and the block is left as it is.
TEST(Blocks, BlockAlreadyPushedIsNotPushedAgain) {
    Room room = makeRoom({"4444444", "4L.P..4", "4.....4", "4444444"});
    const int pot = room.find(kPot);
    MovingObject& o = room.object(pot);
    o.pushed = 1;
    o.savedDirection = kDown;
    o.savedSpeed = 6;
    o.direction = kUp;  // a ceiling holds it
    test::command(room, 'L');
    runSteps(room, 1);
    EXPECT_EQ(room.player().column, 2);
    EXPECT_EQ(room.player().subX, 0);
    EXPECT_EQ(o.column, 4);
    EXPECT_EQ(o.speed, 6);
    EXPECT_TRUE(room.host->sounds().empty());
}

// Spades and bombs are redrawn for four steps after their last move.
TEST(Blocks, SpadeAndBombRedrawnWhileTheirTimerRuns) {
    for (const char item : {'@', 'J'}) {
        const std::string row = std::string("4") + item + "4";
        Room room = makeRoom({"444", row, "4.4", "444", "4L.4", "4..4", "4444"});
        const int index = room.cell(2, 2);
        runSteps(room, 1);  // one cell down
        ASSERT_EQ(room.object(index).row, 3);
        EXPECT_EQ(room.object(index).timer, 4);
        for (int left = 3; left >= 0; --left) {
            const int presented = room.host->presentAreas;
            runSteps(room, 1);
            EXPECT_EQ(room.object(index).timer, left) << item;
            EXPECT_EQ(room.host->presentAreas, presented + 1) << item;
        }
        const int presented = room.host->presentAreas;
        runSteps(room, 2);
        EXPECT_EQ(room.host->presentAreas, presented) << item;
    }
}

// The big blocks pushed by the player (3 cells high, so the player's two
// front cells meet its left column).
TEST(Blocks, PlayerPushesBigBlocks) {
    struct Case {
        const char* name;
        char block;
        bool room;  // free cells behind it
        Sounds sounds;
        bool dies;
    };
    const Case cases[] = {
        {"big iron moves", 'Y', true, {"step 7"}, false},
        {"big rock moves", 'X', true, {"step 7"}, false},
        {"big iron stuck", 'Y', false, {"play 14"}, false},
        {"big rock stuck", 'X', false, {"play 11"}, true},
    };
    for (const Case& c : cases) {
        const char big = c.block == 'Y' ? 'T' : 'X';
        std::string top = c.room ? "4..?.....4" : "4..?..4444";
        top[3] = big;
        const std::string mid = c.room ? "4L.......4" : "4L....4444";
        const std::string low = c.room ? "4........4" : "4.....4444";
        Room room = makeRoom({"4444444444", top, mid, low, "4444444444"});
        // The player stands one row lower, against the middle and lower rows.
        const int block = room.cell(4, 2);
        ASSERT_GE(block, 1) << c.name;
        ASSERT_EQ(room.object(block).ruleClass, c.block == 'Y' ? kClassBigIron : kClassBigRock) << c.name;
        // Just come to rest: settling redraws left, counted down by each blocked move
        // of its own size (its own rule, the push, then its own rule again in endPush).
        room.object(block).timer = 3;
        test::command(room, 'L');
        runSteps(room, 1);
        EXPECT_EQ(room.host->sounds(), c.sounds) << c.name;
        EXPECT_EQ(room.object(block).timer, c.room ? 4 : c.dies ? 40 : 0) << c.name;
        EXPECT_EQ(room.object(block).subX, c.room ? 4 : 0) << c.name;
        EXPECT_EQ(room.player().subX, c.room ? 4 : 0) << c.name;
        EXPECT_EQ(room.object(block).state, c.dies ? 2 : 0) << c.name;
        if (c.room) {
            for (int r = 2; r <= 4; ++r) {
                EXPECT_EQ(room.cell(4, r), r == 2 ? 0 : room.w().objects.playerIndex()) << c.name << " row " << r;
                EXPECT_EQ(room.cell(7, r), block) << c.name << " row " << r;
            }
        }
    }
}

}  // namespace
}  // namespace zem
