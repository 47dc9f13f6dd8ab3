// Movement primitives: the random generator, the blocker rule, the pixel
// advance and the claims of 1, 2 and 3 cell fronts, the landing test.
#include <gtest/gtest.h>

#include "rules/movement.h"
#include "rules/object_states.h"
#include "rules/random.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;

TEST(Random, SequenceFromSeedOne) {
    World w;
    w.rules.randomSeed = 1;
    const std::int32_t expected[] = {1878, -3088, 30742, -19536, -16068, -12444};
    for (std::int32_t e : expected) EXPECT_EQ(nextRandom(w), e);
    w.rules.randomSeed = 0xFFFFFFFFu / 123123621u;  // any seed: results stay in range
    for (int i = 0; i < 1000; ++i) {
        const std::int32_t r = nextRandom(w);
        ASSERT_GE(r, -32769);
        ASSERT_LE(r, 32767);
        ASSERT_GE(randomShift(r, 11), -17);
        ASSERT_LE(randomShift(r, 11), 15);
    }
}

TEST(Random, SeedZeroGivesMinusOneAndShiftRoundsAway) {
    World w;
    w.rules.randomSeed = 498247635u;  // the next seed is 0
    EXPECT_EQ(nextRandom(w), -1);
    EXPECT_EQ(w.rules.randomSeed, 0u);
    EXPECT_EQ(randomShift(-3088, 11), -2);
    EXPECT_EQ(randomShift(4095, 11), 1);
    EXPECT_EQ(randomShift(0, 11), -1);
    EXPECT_EQ(randomShift(-1, 11), -1);
}

// Each row: the two front values and who moves; values 1.. are objects of the room below.
TEST(Random, SeedDrawingGivesTheValue) {
    for (const std::int32_t v : {1, 128, 129, 16000, 16001, 32767}) {
        World w;
        w.rules.randomSeed = test::seedDrawing(v);
        EXPECT_EQ(nextRandom(w), v);
    }
}

// A pot or balloon at rest draws every step and shows its next frame when
// the low byte of the draw is above 128, or while its timer from the last move runs.
TEST(Movement, IdleAnimationAtRest) {
    struct Case {
        std::int32_t draw;
        std::int32_t timer;
        bool nextFrame;
    };
    const Case cases[] = {{128, 0, false}, {129, 0, true}, {256 + 128, 0, false}, {255, 0, true},
                          {128, 2, true}};
    for (const Case& c : cases) {
        Room room = makeRoom({"4444", "4P.4", "4..4", "4444", "4L.4", "4444"});
        const int pot = room.find(kPot);
        MovingObject& o = room.object(pot);
        o.timer = c.timer;
        room.w().rules.randomSeed = test::seedDrawing(c.draw);
        runSteps(room, 1);
        EXPECT_EQ(o.frame, c.nextFrame ? 2 : 1) << c.draw << " " << c.timer;
        EXPECT_EQ(o.timer, c.timer > 0 ? c.timer - 1 : 0) << c.draw << " " << c.timer;
    }
}

// Rocks and iron blocks that have come to rest are redrawn for four steps
// with their saved direction as picture row.
TEST(Movement, SettlingBlockRedrawnWithItsSavedDirection) {
    for (const char block : {'R', 'Y'}) {
        const std::string row = std::string("4") + block + ".4";
        Room room = makeRoom({"4444", row, "4..4", "4..4", "4444", "4L.4", "4444"});
        const int index = room.cell(2, 2);
        MovingObject& o = room.object(index);
        runSteps(room, 2);  // one cell down
        ASSERT_EQ(o.timer, 4);
        ASSERT_EQ(o.pictureRow, kDown);
        for (int left = 3; left >= 0; --left) {
            runSteps(room, 1);
            EXPECT_EQ(o.timer, left) << block;
            EXPECT_EQ(o.pictureRow, kRight) << block << ": savedDirection of a block that never was pushed";
        }
        const int presented = room.host->presentAreas;
        runSteps(room, 3);
        EXPECT_EQ(room.host->presentAreas, presented) << block << ": no more redraws once the timer ran out";
    }
}

// The landing test compares with what was drawn: a block that dropped its
// one cell in endPush, after the drawing, is drawn there only in the next
// step, so its landing sound comes one step after it was first blocked.
TEST(Movement, LandingSoundAfterADropMadeInEndPushComesAStepLate) {
    Room room = makeRoom({"44444444", "4L.P...4", "4......4", "4444...4", "44444444"});
    const int pot = room.find(kPot);
    test::command(room, 'L');
    runSteps(room, 3);
    ASSERT_EQ(room.object(pot).row, 3);
    ASSERT_EQ(room.object(pot).subY, 0);
    const std::vector<std::string> pushed{"step 7", "step 8", "soft 6"};
    ASSERT_EQ(room.host->sounds(), pushed);
    runSteps(room, 1);  // blocked, but it has not been drawn at its new place yet
    EXPECT_EQ(room.host->sounds(), pushed);
    runSteps(room, 1);
    std::vector<std::string> landed = pushed;
    landed.push_back("soft 15");
    EXPECT_EQ(room.host->sounds(), landed);
    runSteps(room, 5);
    EXPECT_EQ(room.host->sounds(), landed);
}

TEST(Movement, PickBlocker) {
    // Table: 1 rock (active), 2 rock (dying), 3 spade, 4 slak, 5 balloon, 6 player.
    test::Room room = makeRoom({
        "R.R.@S.B.L",
    });
    World& w = room.w();
    const int rock = room.find(kRots, 1);
    const int deadRock = room.find(kRots, 2);
    const int spade = room.find(kSchoppen);
    const int slak = room.find(kSlak);
    const int balloon = room.find(kBallon);
    const int player = w.objects.playerIndex();
    w.objects[deadRock].state = 2;
    struct Case {
        int mover, first, second, expected;
    };
    const Case cases[] = {
        {slak, 0, 0, 0},
        {slak, 0, 105, 105},
        {slak, rock, 0, rock},
        {player, slak, 104, 104},     // walls count before objects
        {player, 104, slak, 104},
        {player, -1, slak, -1},       // the border
        {player, slak, -1, -1},
        {player, slak, rock, rock},   // an active rock is pushed
        {player, slak, deadRock, slak},
        {slak, player, spade, player},
        {slak, spade, player, spade},
        {balloon, spade, player, player},
        {slak, slak, rock, rock},     // blocks count for every other mover
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pickBlocker(w, c.mover, c.first, c.second), c.expected)
            << c.mover << " " << c.first << " " << c.second;
    }
}

TEST(Movement, RockFallsFromRestAndLandsWithOneSound) {
    test::Room room = makeRoom({
        "44444",
        "4R..4",
        "4...4",
        "4...4",
        "4...4",
        "44444",
        "4L..4",
        "44444",
    });
    const int rock = room.find(kRots);
    runSteps(room, 1);
    MovingObject& o = room.object(rock);
    EXPECT_EQ(o.row, 2);
    EXPECT_EQ(o.subY, 6);
    EXPECT_EQ(room.cell(2, 4), rock);  // the front was taken at the first pixel
    EXPECT_EQ(room.cell(3, 4), rock);
    EXPECT_EQ(room.cell(2, 2), 0);
    EXPECT_EQ(room.cell(3, 2), 0);
    runSteps(room, 1);
    EXPECT_EQ(o.row, 3);
    EXPECT_EQ(o.subY, 0);
    EXPECT_EQ(o.bounds, (Rect{12, 24, 36, 48}));
    runSteps(room, 2);
    EXPECT_EQ(o.row, 4);
    EXPECT_TRUE(room.host->sounds().empty());
    runSteps(room, 1);  // blocked after falling: lands
    EXPECT_EQ(room.host->sounds(), std::vector<std::string>{"soft 13"});
    runSteps(room, 5);  // resting: silent
    EXPECT_EQ(room.host->sounds(), std::vector<std::string>{"soft 13"});
}

TEST(Movement, CellStepsLeftAndRight) {
    test::Room room = makeRoom({
        "4444444",
        "4.Z...4",
        "4.....4",
        "4444444",
        "4L....4",
        "4444444",
    });
    const int zwart = room.find(kZwart);
    runSteps(room, 1);  // speed 4 to the left: the column drops at the first move
    MovingObject& o = room.object(zwart);
    EXPECT_EQ(o.column, 2);
    EXPECT_EQ(o.subX, 8);
    EXPECT_EQ(o.bounds.left, 12 + 8);
    EXPECT_EQ(room.cell(2, 2), zwart);
    EXPECT_EQ(room.cell(4, 2), 0);

    // A snail moving right at speed 2 reaches the next column after six steps.
    test::Room right = makeRoom({"4S....4", "4.....4", "4444444", "4L...4"});
    const int slak = right.find(kSlak);
    right.object(slak).direction = kRight;
    runSteps(right, 5);
    EXPECT_EQ(right.object(slak).column, 2);
    EXPECT_EQ(right.object(slak).subX, 10);
    runSteps(right, 1);
    EXPECT_EQ(right.object(slak).column, 3);
    EXPECT_EQ(right.object(slak).subX, 0);
}

TEST(Movement, BigBlockNeedsAllThreeCellsFree) {
    // The third front cell holds a wall: blocked; with it free the big rock falls.
    for (const bool wallUnderThirdColumn : {true, false}) {
        test::Room room = makeRoom({
            "444444",
            "4X...4",
            "4....4",
            "4....4",
            wallUnderThirdColumn ? "4..4.4" : "4....4",
            "4....4",
            "444444",
            "4L...4",
        });
        const int rock = room.find(kRots3x3);
        runSteps(room, 1);
        EXPECT_EQ(room.object(rock).subY, wallUnderThirdColumn ? 0 : 6) << wallUnderThirdColumn;
    }
}

// A running cell step finished at once, in each direction: the object
// stands on the cell it was moving into (its cells are already taken).
TEST(Movement, SnapToCellFinishesTheRunningStep) {
    struct Case {
        std::uint8_t direction;
        int column, row;  // after the snap
    };
    for (const Case c : {Case{kLeft, 3, 4}, Case{kRight, 5, 4}, Case{kUp, 4, 3}, Case{kDown, 4, 5}}) {
        Room room = makeRoom({"4444444", "4.....4", "4.....4", "4..Z..4", "4.....4", "4.....4", "4444444",
                              "4L....4"});
        const int zwart = room.find(kZwart);
        MovingObject& o = room.object(zwart);
        o.direction = c.direction;
        std::int32_t blocker = 0;
        ASSERT_FALSE(moveStep2x2(room.w(), zwart, blocker));  // 4 of 12 pixels
        snapToCell(room.w(), zwart);
        EXPECT_EQ(o.column, c.column) << int{c.direction};
        EXPECT_EQ(o.row, c.row) << int{c.direction};
        EXPECT_EQ(o.subX + o.subY, 0) << int{c.direction};
        EXPECT_EQ(o.bounds, (Rect{12 * (c.column - 1), 12 * (c.row - 1), 12 * (c.column + 1), 12 * (c.row + 1)}))
            << int{c.direction};
        EXPECT_EQ(o.needsDraw, 1);
        EXPECT_EQ(room.cell(c.column, c.row), zwart) << int{c.direction};
    }
}

// The front cells by size and direction are taken and the cells left behind freed.
TEST(Movement, ClaimTakesTheFrontAndFreesTheBack) {
    struct Case {
        char object;
        int size;
    };
    for (const Case k : {Case{'@', 1}, Case{'R', 2}, Case{'X', 3}}) {
        for (const std::uint8_t d : {kLeft, kRight, kUp, kDown}) {
            std::string middle = "4........4";
            middle[4] = k.object;
            Room room = makeRoom({"4444444444", "4........4", "4........4", middle, "4........4", "4........4",
                                  "4........4", "4........4", "4444444444", "4L.......4"});
            const int index = room.cell(5, 4);
            MovingObject& o = room.object(index);
            o.direction = d;
            std::int32_t blocker = 9;
            ASSERT_TRUE(claimFront(room.w(), index, blocker));
            EXPECT_EQ(blocker, 0);
            const int dc = d == kLeft ? -1 : d == kRight ? 1 : 0;
            const int dr = d == kUp ? -1 : d == kDown ? 1 : 0;
            for (int c = 2; c <= 9; ++c) {
                for (int r = 2; r <= 8; ++r) {
                    const bool held = c >= 5 + dc && c < 5 + dc + k.size && r >= 4 + dr && r < 4 + dr + k.size;
                    EXPECT_EQ(room.cell(c, r), held ? index : 0)
                        << k.object << " direction " << int{d} << " cell " << c << "," << r;
                }
            }
        }
    }
}

// A wall in one front cell and an object in the other: the wall decides, so
// no blocker is reported and the object below a falling rock is not harmed.
TEST(Movement, WallBesideAnObjectInFrontReportsNoBlocker) {
    for (const char* row : {"4.4S.4", "4S.4.4"}) {  // wall first, or the snail first
        Room room = makeRoom({"444444", "4.R..4", "4....4", row, "4....4", "444444", "4L...4"});
        const int rock = room.find(kRots);
        const int slak = room.find(kSlak);
        std::int32_t blocker = 99;
        EXPECT_FALSE(claimFront(room.w(), rock, blocker)) << row;
        EXPECT_EQ(blocker, 0) << row;
        EXPECT_EQ(room.cell(3, 2), rock) << row << ": nothing claimed";
        runSteps(room, 1);
        EXPECT_EQ(room.object(slak).state, 0) << row;
        EXPECT_EQ(room.object(rock).subY, 0) << row;
        EXPECT_TRUE(room.host->sounds().empty()) << row;
    }
}

TEST(ObjectStates, KillingTheDyingChangesNothing) {
    Room room = makeRoom({"4444444", "4..Z..4", "4.....4", "4444444", "4L....4"});
    const int zwart = room.find(kZwart);
    killObject(room.w(), zwart);
    runSteps(room, 3);
    const MovingObject before = room.object(zwart);
    ASSERT_EQ(before.timer, 37);
    killObject(room.w(), zwart);
    const MovingObject& o = room.object(zwart);
    EXPECT_EQ(o.timer, 37);
    EXPECT_EQ(o.bounds, before.bounds) << "not pressed down a second time";
    EXPECT_EQ(room.cell(4, 3), zwart) << "the lower row still held";
    EXPECT_EQ(room.host->sounds(), std::vector<std::string>{"play 2"});
    EXPECT_EQ(room.w().game.roomScore, 6);
}

TEST(ObjectStates, StunLastsTwoHundredStepsThenTheMonsterActsAgain) {
    Room room = makeRoom({"4444444444", "4......Z.4", "4........4", "4444444444", "4L.......4"});
    const int zwart = room.find(kZwart);
    const MovingObject& o = room.object(zwart);
    runSteps(room, 1);
    ASSERT_EQ(o.subX, 8);
    room.host->clear();
    stunObject(room.w(), zwart);
    EXPECT_EQ(o.subX, 0) << "the running cell step is finished at once";
    EXPECT_EQ(o.column, 7);
    EXPECT_EQ(o.bounds.left, 72);
    EXPECT_EQ(o.timer, 200);
    EXPECT_EQ(room.host->sounds(), std::vector<std::string>{"play 1"});
    runSteps(room, 200);
    EXPECT_EQ(o.state, 1);
    EXPECT_EQ(o.timer, 0);
    const std::uint32_t seed = room.w().rules.randomSeed;
    runSteps(room, 1);  // the stun ends; no move, no draw
    EXPECT_EQ(o.state, 0);
    EXPECT_EQ(o.subX, 0);
    EXPECT_EQ(room.w().rules.randomSeed, seed);
    runSteps(room, 1);
    EXPECT_EQ(o.subX, 8) << "walks left again";
}

}  // namespace
}  // namespace zem
