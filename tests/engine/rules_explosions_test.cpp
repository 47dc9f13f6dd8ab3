// Fuses and explosions: the countdowns, chains, what the blast does to each
// class and to wall cells, and the explosion's four phases.
#include <gtest/gtest.h>

#include "rules/object_states.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;
using Sounds = std::vector<std::string>;

// Takes the table index, so find(kBom) has to come first: the kind changes to kLont here and a
// later search would miss this bomb. A timer of 1 goes off in the very next step.
void light(Room& room, int index, int timer) {
    MovingObject& o = room.object(index);
    o.ruleClass = kClassFuse;
    o.kind = kLont;
    o.timer = timer;
}

// Steps until the object turns into an explosion (at most limit).
int stepsUntilExplosion(Room& room, int index, int limit = 100) {
    // The count starts at 1 because the kind is checked after each step: a fuse that goes off in
    // the first step gives 1. Running out of steps gives -1, which can't match an expected count.
    for (int n = 1; n <= limit; ++n) {
        runSteps(room, 1);
        if (room.object(index).kind == kExplosie) return n;
    }
    return -1;
}

TEST(Explosions, ChainedBombExplodesTenOrNineStepsLater) {
    struct Case {
        bool firstExplodes;  // the earlier bomb in the table is the lit one
        int laterSteps;
    };
    // Both cases come from the same fuse length; what differs is the order of turns within a step.
    // If the exploding bomb comes first in the table, its neighbour still has its turn in that
    // step and loses one count at once, leaving 9. If the neighbour comes first, its turn has
    // already passed and all 10 remain.
    for (const Case c : {Case{false, 10}, Case{true, 9}}) {
        Room room = makeRoom({"44444", "4JJ.4", "44444", "4L..4"});
        // Both indexes are looked up before either bomb is lit, since lighting changes the kind
        // that find looks for.
        const int first = room.find(kBom, 1);
        const int second = room.find(kBom, 2);
        const int lit = c.firstExplodes ? first : second;
        const int other = c.firstExplodes ? second : first;
        light(room, lit, 1);
        runSteps(room, 1);
        ASSERT_EQ(room.object(lit).kind, kExplosie);
        EXPECT_EQ(room.object(other).ruleClass, kClassFuse) << "lit by the blast";
        // The one sound belongs to the explosion itself; setting the second fuse adds none.
        EXPECT_EQ(room.host->sounds(), Sounds{"play 17"}) << "silently";
        EXPECT_EQ(stepsUntilExplosion(room, other), c.laterSteps) << c.firstExplodes;
    }
}

TEST(Explosions, ExplosionLastsSixteenStepsThenFreesItsCell) {
    Room room = makeRoom({"44444", "4.J.4", "44444", "4L..4"});
    const int bomb = room.find(kBom);
    light(room, bomb, 1);
    runSteps(room, 1);
    // A reference into the object table, so the checks below read the state after each further run
    // of steps.
    const MovingObject& o = room.object(bomb);
    EXPECT_EQ(o.bounds, (Rect{12, 0, 48, 36}));  // centred on cell (3, 2)
    EXPECT_EQ(o.direction, 0);
    // Together with the step that set it off the explosion has now been run for 16 steps and still
    // holds its cell. The next step is the sixteenth after the blast, and it removes the object
    // and clears the cell together.
    runSteps(room, 15);
    EXPECT_EQ(o.direction, 3) << "fourth phase";
    EXPECT_EQ(o.frame, 4);
    EXPECT_EQ(room.cell(3, 2), bomb);
    runSteps(room, 1);
    EXPECT_TRUE(o.isRemoved());
    EXPECT_EQ(room.cell(3, 2), 0);
}

TEST(Explosions, WhatTheBlastDoesToEachNeighbour) {
    // The fuse stands at (4, 4); the eight cells around it are columns 3..5, rows 3..5.
    struct Case {
        const char* name;
        // The arrays behind these lists live as long as the cases array, because brace
        // initialisation of an aggregate extends their lifetime. Giving Case a constructor that
        // takes the list would leave rows dangling.
        std::initializer_list<std::string_view> rows;
        int kind;
        // 2 for a neighbour that the blast has killed or broken, 0 for one left whole, whether
        // pushed or not.
        int state;          // after the blast
        // Offsets inside the 12-pixel cell. At speed 6 a push to the right shows 6, and so does
        // one to the left or up: such a move enters the next cell at once and counts down from 12,
        // and 12 - 6 = 6.
        int subX, subY;     // the first move of a push
        // In order of playing: the sound of a neighbour that is hit comes before the explosion's
        // own "play 17".
        Sounds sounds;
        std::int32_t points;
    };
    // Except in "player left", the player waits below a row of walls, out of the blast's reach, so
    // that its death doesn't add a sound to the expected list.
    const Case cases[] = {
        {"rock left", {"4444444", "4.....4", "4.....4", "4R.J..4", "4.....4", "4444444", "4L....4"},
         kRots, 2, 0, 0, {"play 11", "play 17"}, 0},
        {"slak below", {"4444444", "4.....4", "4.....4", "4..J..4", "4..S..4", "4.....4", "4444444", "4L....4"},
         kSlak, 2, 0, 0, {"play 4", "play 17"}, 3},
        {"alien up-right", {"4444444", "4.....4", "4...U.4", "4..J..4", "4.....4", "4444444", "4L....4"},
         kAlien, 2, 0, 0, {"play 3", "play 17"}, 10},
        {"pot right pushed right", {"44444444", "4......4", "4......4", "4..JP..4", "4......4", "44444444", "4L.....4"},
         kPot, 0, 6, 0, {"play 17"}, 0},
        {"pot above pushed up", {"4444444", "4.....4", "4..P..4", "4.....4", "4..J..4", "4444444", "4L....4"},
         kPot, 0, 0, 6, {"play 17"}, 0},
        {"pot below stays", {"4444444", "4.....4", "4.....4", "4..J..4", "4..P..4", "4.....4", "4444444", "4L....4"},
         kPot, 0, 0, 0, {"play 17"}, 0},
        {"pot up-left pushed left", {"4444444", "4.....4", "4.P...4", "4...J.4", "4.....4", "4444444", "4L....4"},
         kPot, 0, 6, 0, {"play 17"}, 0},
        {"iron right pushed right", {"44444444", "4......4", "4......4", "4..JY..4", "4......4", "44444444", "4L.....4"},
         kYzer, 0, 6, 0, {"play 17"}, 0},
        {"pot up-right stays", {"4444444", "4...P.4", "4.....4", "4..J.44", "4.....4", "4444444", "4L....4"},
         kPot, 0, 0, 0, {"play 17"}, 0},
        {"player left", {"4444444", "4.....4", "4.....4", "4L.J..4", "4.....4", "4444444"},
         kHopman, 2, 0, 0, {"play 12", "play 17"}, 0},
        {"big iron right pushed right",
         {"444444444", "4.......4", "4.......4", "4..JT...4", "4.......4", "4.......4", "444444444", "4L......4"},
         kYzer3x3, 0, 6, 0, {"play 17"}, 0},
        {"spade right pushed a whole cell", {"4444444", "4.....4", "4.....4", "4..J@.4", "4444444", "4L....4"},
         kSchoppen, 0, 0, 0, {"play 17"}, 0},
    };
    for (const Case& c : cases) {
        Room room = makeRoom(c.rows);
        const int bomb = room.find(kBom);
        const int target = room.find(c.kind);
        // A copy, not a reference: the step changes the table entry, and the position checks below
        // need the old column and row.
        const MovingObject before = room.object(target);
        light(room, bomb, 1);
        runSteps(room, 1);
        ASSERT_EQ(room.object(bomb).kind, kExplosie) << c.name;
        const MovingObject& o = room.object(target);
        EXPECT_EQ(o.state, c.state) << c.name;
        EXPECT_EQ(o.subX, c.subX) << c.name;
        EXPECT_EQ(o.subY, c.subY) << c.name;
        EXPECT_EQ(room.host->sounds(), c.sounds) << c.name;
        EXPECT_EQ(room.w().game.roomScore, c.points) << c.name;
        if (c.kind == kYzer3x3) {  // all three front cells taken, all three back cells freed
            // The block covers columns 5 to 7. The grid changes when the move begins, not when it
            // ends: with subX at only 6, column 8 is already claimed and column 5 already free.
            for (int r = 4; r <= 6; ++r) {
                EXPECT_EQ(room.cell(5, r), 0) << c.name;
                EXPECT_EQ(room.cell(8, r), target) << c.name;
            }
        }
        // The spade covers its whole cell in one step, so subX is 0 again and looks the same as no
        // push; the column shows that it moved.
        if (c.kind == kSchoppen) {
            EXPECT_EQ(o.column, before.column + 1) << c.name;
        }
        // Zero offsets would also fit a pot that had moved by a whole cell, so its position is
        // compared as well.
        if (c.kind == kPot && c.subX == 0 && c.subY == 0) {
            EXPECT_EQ(o.column, before.column) << c.name;
            EXPECT_EQ(o.row, before.row) << c.name;
        }
    }
}

TEST(Explosions, PotPushedUpFallsBack) {
    Room room = makeRoom({"4444444", "4.....4", "4..P..4", "4.....4", "4..J..4", "4444444", "4L....4"});
    const int pot = room.find(kPot);
    const int bomb = room.find(kBom);
    light(room, bomb, 1);
    runSteps(room, 1);
    // A move up takes the upper cell as it starts, so the row already reads 2 while the pot is
    // only halfway there.
    EXPECT_EQ(room.object(pot).row, 2);
    runSteps(room, 1);  // the second half of the cell up; endPush turns it down and it falls at once
    EXPECT_EQ(room.object(pot).direction, kDown);
    EXPECT_EQ(room.host->sounds(), (Sounds{"play 17", "soft 6"}));
    EXPECT_EQ(room.object(pot).row, 3) << "a whole cell down again";
    EXPECT_EQ(room.object(pot).subY, 0);
    // Six steps in all, well within the explosion's sixteen, so the explosion is still in its
    // cell.
    runSteps(room, 4);
    EXPECT_EQ(room.object(pot).row, 3) << "stands on the explosion's cell";
}

// Pushed to the right at its own speed 6: the cell takes two steps, and at the
// boundary the pot falls at once where the ground gives way.
TEST(Explosions, PotPushedSidewaysTakesTwoStepsThenFalls) {
    Room room = makeRoom({"444444444", "4.......4", "4.......4", "4..JP...4", "4.......4", "4...4...4",
                          "4.......4", "4.......4", "444444444", "4L......4"});
    const int pot = room.find(kPot);
    const int bomb = room.find(kBom);
    light(room, bomb, 1);
    runSteps(room, 1);
    const MovingObject& o = room.object(pot);
    EXPECT_EQ(o.column, 5);
    // Moving right, the column stays at 5 until the offset reaches 12; the next step makes it
    // column 6 with offset 0.
    EXPECT_EQ(o.subX, 6);
    runSteps(room, 1);
    EXPECT_EQ(o.column, 6);
    EXPECT_EQ(o.subX, 0);
    EXPECT_EQ(o.direction, kDown);
    EXPECT_EQ(o.row, 5) << "a whole cell down in the same step";
    EXPECT_EQ(o.pushed, 0);
    EXPECT_EQ(room.host->sounds(), (Sounds{"play 17", "soft 6"}));
}

TEST(Explosions, WallsAroundVanishOnlyWhereDestructible) {
    // Codes 1, 2, 3 and 33.. break ("1", "2", "3", "z" = 34, "E" = 39); 4 and the target stay.
    Room room = makeRoom({"4444444", "4.....4", "4.12z.4", "4.3JE.4", "4.4A4.4", "4.....4", "4444444", "4L....4"});
    const int bomb = room.find(kBom);
    light(room, bomb, 1);
    runSteps(room, 1);
    EXPECT_EQ(room.cell(3, 3), 0);
    EXPECT_EQ(room.cell(4, 3), 0);
    EXPECT_EQ(room.cell(5, 3), 0);
    EXPECT_EQ(room.cell(3, 4), 0);
    EXPECT_EQ(room.cell(5, 4), 0);
    // A wall cell holds 100 plus its wall code, so the two walls of code 4 still read 104; a
    // broken one reads 0, like an empty cell.
    EXPECT_EQ(room.cell(3, 5), 104);
    EXPECT_EQ(room.cell(4, 5), 110);
    EXPECT_EQ(room.cell(5, 5), 104);
    std::vector<std::pair<int, int>> restored;
    for (const test::HostEvent& e : room.host->events) {
        if (e.what == "restore") restored.emplace_back(e.a, e.b);
    }
    // Pixel corners of the cells, (column - 1) * 12 and (row - 1) * 12: cell (3, 3) gives 24, 24.
    // The order runs row by row from the left, and the bomb's own cell and the row of unbroken
    // walls are absent.
    const std::vector<std::pair<int, int>> expected{{24, 24}, {36, 24}, {48, 24}, {24, 36}, {48, 36}};
    EXPECT_EQ(restored, expected) << "in the blast's order, each a 12 x 12 cell";
}

TEST(Explosions, BlastDoesNotChangeAnotherFusesCountdown) {
    Room room = makeRoom({"44444", "4JJ.4", "44444", "4L..4"});
    const int first = room.find(kBom, 1);
    const int second = room.find(kBom, 2);
    light(room, first, 1);
    light(room, second, 30);
    runSteps(room, 1);
    // Just the fuse's own tick, 30 to 29. Had the blast lit it afresh, the short countdown of a
    // chained bomb would stand here.
    EXPECT_EQ(room.object(second).timer, 29);
}

TEST(Explosions, ExplosionOnTheCornerCellIsFlushedInsideTheSurface) {
    Room room = makeRoom({"J....", ".....", "44444", "4L..4"});
    const int bomb = room.find(kBom);
    light(room, bomb, 1);
    runSteps(room, 1);
    const MovingObject& o = room.object(bomb);
    // The bomb is in cell (1, 1), so the 36 x 36 picture starts one cell outside the surface. The
    // bounds keep the negative corner, while the area to flush is cut off at 0.
    EXPECT_EQ(o.bounds, (Rect{-12, -12, 24, 24}));
    EXPECT_EQ(o.dirtyBounds, (Rect{0, 0, 24, 24}));
    EXPECT_EQ(o.drawnBounds, o.bounds);
}

// An object already on a borrowed move is not pushed by a blast.
TEST(Explosions, BlastDoesNotPushWhatIsAlreadyPushed) {
    Room room = makeRoom({"44444444", "4......4", "4......4", "4..JY..4", "4......4", "44444444", "4L.....4"});
    const int iron = room.find(kYzer);
    MovingObject& o = room.object(iron);
    // Sets up by hand a push in progress, with the direction and speed to be given back when it
    // ends. A second push would overwrite those saved values with borrowed ones.
    o.pushed = 1;
    o.savedDirection = kDown;
    o.savedSpeed = 6;
    o.direction = kDown;
    light(room, room.find(kBom), 1);
    runSteps(room, 1);
    EXPECT_EQ(o.subX, 0);
    EXPECT_EQ(o.column, 5);
}

// While it animates, the explosion has its neighbours drawn again over its picture.
TEST(Explosions, NeighboursRedrawnInEveryPhaseStep) {
    Room room = makeRoom({"4444444", "4.....4", "4.....4", "4..J..4", "4..Y..4", "4.....4", "4444444", "4L....4"});
    const int iron = room.find(kYzer);
    light(room, room.find(kBom), 1);
    runSteps(room, 1);
    for (int i = 0; i < 3; ++i) {
        // Planted anew before each step, so the check below reads what this step's drawing wrote
        // and not a value left from the step before.
        room.object(iron).pictureRow = 1;
        const int presented = room.host->presentAreas;
        runSteps(room, 1);
        EXPECT_EQ(room.host->presentAreas, presented + 2) << "the explosion and the iron block";
        EXPECT_EQ(room.object(iron).pictureRow, kDown);
    }
}

// A dying spade (it hit a monster) is not pushed by a blast.
TEST(Explosions, BlastDoesNotPushADyingSpade) {
    Room room = makeRoom({"4444444", "4.....4", "4.....4", "4..J@.4", "4444444", "4L....4"});
    const int spade = room.find(kSchoppen);
    // The spade must be dying before the bomb goes off. A live one in this place would be pushed
    // to column 6 within the step; this one keeps both its column and its grid cell.
    killObject(room.w(), spade);
    light(room, room.find(kBom), 1);
    runSteps(room, 1);
    EXPECT_EQ(room.object(spade).column, 5);
    EXPECT_EQ(room.object(spade).pushed, 0);
    EXPECT_EQ(room.cell(5, 4), spade);
}

}  // namespace
}  // namespace zem
