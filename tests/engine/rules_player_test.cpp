// The player: commands at cell boundaries, picking up and throwing, death
// and the end of the room; the input phase's rules for held keys.
#include <gtest/gtest.h>

#include "rules/explosions.h"
#include "rules/object_states.h"
#include "rules/step_object.h"
#include "rules/player.h"
#include "rules/room_step.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;
using test::ScriptedInput;
using Sounds = std::vector<std::string>;

// A cell is 12 pixels wide and takes three steps to cross, so one command lasts exactly three
// steps and leaves the player on a cell boundary.
TEST(Player, WalksOneCellPerCommandWithFootsteps) {
    Room room = makeRoom({"4444444", "4L....4", "4.....4", "4444444"});
    test::command(room, 'L');
    runSteps(room, 3);
    EXPECT_EQ(room.player().column, 3);
    // The walking speed belongs to one command only. If it stayed set after the boundary, the next
    // two steps would carry the player on without a key.
    EXPECT_EQ(room.player().speed, 0) << "endPush gives back speed 0";
    EXPECT_EQ(room.player().direction, kRight);
    runSteps(room, 2);
    EXPECT_EQ(room.player().column, 3) << "stands until the next command";
    test::command(room, 'L');
    // Footsteps count walking steps, not commands or elapsed steps. Walking steps 1 and 3 made the
    // first two sounds, the two idle steps did not count, step 4 is silent and step 5 sounds
    // again. The sixth, run below, is silent.
    runSteps(room, 2);  // every second walking step, alternating
    EXPECT_EQ(room.host->sounds(), (Sounds{"step 7", "step 8", "step 7"}));
    runSteps(room, 1);
    EXPECT_EQ(room.host->sounds(), (Sounds{"step 7", "step 8", "step 7"}));
}

// The player covers columns 2 and 3, so the thing in column 4 is already in its front cells and
// one step is enough to meet it.
TEST(Player, WalkingIntoThings) {
    struct Case {
        const char* row;  // the player at column 2 walks right
        bool dies;
        Sounds sounds;
        int carried;
    };
    // The empty sound lists also show that the step spent on picking something up makes no
    // footstep.
    const Case cases[] = {
        {"4L.Z..4", true, {"play 12"}, 0},   // an active monster
        {"4L.@..4", false, {}, 1},           // a spade is picked up
        {"4L.J..4", false, {}, 1},           // and a bomb
    };
    for (const Case& c : cases) {
        Room room = makeRoom({"4444444", c.row, "4.....4", "4444444"});
        test::command(room, 'L');
        runSteps(room, 1);
        EXPECT_EQ(room.player().state, c.dies ? 2 : 0) << c.row;
        EXPECT_EQ(room.host->sounds(), c.sounds) << c.row;
        EXPECT_EQ(room.w().game.carriedCount, c.carried) << c.row;
        if (c.carried == 1) {
            EXPECT_EQ(room.cell(4, 2), 0) << "its cell is free";
            // The object keeps its table entry while it is carried. The stack holds its index,
            // which is how a later throw brings the same object back into the room.
            EXPECT_TRUE(room.object(room.w().game.carried[0]).isRemoved());
        }
    }
}

// Both halves end with the player still in column 2, but for different reasons: a stunned monster
// blocks without killing, and a spade that no longer fits on the stack becomes an obstacle.
TEST(Player, StunnedMonsterOnlyBlocksAndAFullStackLeavesTheSpade) {
    Room room = makeRoom({"4444444", "4L.Z@.4", "4.....4", "4444444"});
    const int zwart = room.find(kZwart);
    stunObject(room.w(), zwart);
    room.host->clear();
    test::command(room, 'L');
    runSteps(room, 1);
    EXPECT_EQ(room.player().state, 0);
    EXPECT_EQ(room.player().column, 2);

    Room full = makeRoom({"4444444", "4L.@..4", "4.....4", "4444444"});
    // Ten items are a full stack. Only the count is set here, with no objects behind it, so this
    // room must not be used for a throw.
    full.w().game.carriedCount = 10;
    test::command(full, 'L');
    // Three steps would cover a whole cell on free ground, so an unchanged column shows that the
    // player was really held back and not just slow to start.
    runSteps(full, 3);
    EXPECT_EQ(full.w().game.carriedCount, 10);
    EXPECT_EQ(full.player().column, 2);
    EXPECT_FALSE(full.object(full.find(kSchoppen)).isRemoved());
}

// The player is two cells wide and high, so the target lies two cells on to the right or down, but
// only one to the left or up: from column 40 to 42, from column 5 to 4. The cases bracket the
// limits: column 42 is accepted and 43 refused, and column 1 and row 29 are refused too.
TEST(Player, ThrowTargets) {
    struct Case {
        int column, row;  // of the player's top-left cell
        std::uint8_t direction;
        bool thrown;
        // For a refused throw the target is only listed for the reader, as no object is put there
        // to compare.
        int targetColumn, targetRow;
    };
    const Case cases[] = {{40, 3, kRight, true, 42, 3}, {41, 3, kRight, false, 43, 3}, {5, 3, kLeft, true, 4, 3},
                          {2, 3, kLeft, false, 1, 3},   {6, 10, kUp, true, 6, 9},     {6, 10, kDown, true, 6, 12},
                          {6, 27, kDown, false, 6, 29}};
    for (const Case& c : cases) {
        // The position is handed to throwCarriedItem as arguments, so the room needs only a spade
        // to carry and a player, who does not have to stand at the tested place.
        Room room = makeRoom({"@", ".", "L"});
        const int spade = room.find(kSchoppen);
        pickUp(room.w(), spade);
        room.host->clear();
        throwCarriedItem(room.w(), c.column, c.row, c.direction);
        EXPECT_EQ(room.w().game.carriedCount, c.thrown ? 0 : 1) << c.column;
        if (c.thrown) {
            EXPECT_EQ(room.object(spade).column, c.targetColumn);
            EXPECT_EQ(room.object(spade).row, c.targetRow);
            EXPECT_EQ(room.object(spade).bounds, cellRect(c.targetColumn, c.targetRow));
            // drawnBounds is what the last drawing left on the screen. It has to be empty for an
            // item just put back, or the next erase would work on the place where it lay before it
            // was picked up. needsDraw then asks for its first picture.
            EXPECT_EQ(room.object(spade).drawnBounds, Rect{});
            EXPECT_EQ(room.object(spade).needsDraw, 1);
            EXPECT_EQ(room.object(spade).pictureRow, c.direction);
            EXPECT_EQ(room.cell(c.targetColumn, c.targetRow), spade);
            EXPECT_EQ(room.host->sounds(), Sounds{"play 6"});
        } else {
            EXPECT_TRUE(room.host->sounds().empty()) << c.column;
        }
    }
    Room empty = makeRoom({"4444", "4L.4", "4..4", "4444"});
    throwCarriedItem(empty.w(), 2, 2, kRight);
    // The event list holds status line requests as well as sounds, so this also rules out a
    // needless refresh of the status line.
    EXPECT_TRUE(empty.host->events.empty()) << "nothing carried: nothing happens";
}

TEST(Player, ThrownBombIsAFuseThatExplodesFortyStepsLater) {
    Room room = makeRoom({"44444444444444444444444444444444444444444", "4L.J", "4...", "44444444444444444444444444444444444444444"});
    const int bomb = room.find(kBom);
    test::command(room, 'L');
    runSteps(room, 1);  // picks it up
    ASSERT_EQ(room.w().game.carriedCount, 1);
    room.host->clear();
    // The throw is carried out inside the command, before any step runs, so the fuse still shows
    // its full 40. The 3 and 36 steps below bring it to 39, where it is still a fuse, and one more
    // step makes it explode.
    test::command(room, ' ');
    MovingObject& o = room.object(bomb);
    EXPECT_EQ(o.kind, kLont);
    EXPECT_EQ(o.ruleClass, kClassFuse);
    EXPECT_EQ(o.timer, 40);
    EXPECT_EQ(room.host->sounds(), Sounds{"play 18"});
    EXPECT_EQ(o.column, 4);
    runSteps(room, 3);
    EXPECT_EQ(o.column, 7) << "one cell per step";
    runSteps(room, 36);
    EXPECT_EQ(o.kind, kLont);
    runSteps(room, 1);
    EXPECT_EQ(o.kind, kExplosie);
}

// The fuse starts in column 4 with the wall in column 5. Turning down uses up a whole step, so the
// row is still 2 after the first step and becomes 3 only in the second.
TEST(Player, FuseThrownAgainstAWallFallsFromTheCellInFront) {
    Room room = makeRoom({"44444", "4L..4", "4...4", "4...4", "44444", "J"});
    const int bomb = room.find(kBom);
    pickUp(room.w(), bomb);
    // The direction is set by hand because a walking command would turn the player but also move
    // it away from column 2.
    room.player().direction = kRight;
    test::command(room, ' ');
    MovingObject& o = room.object(bomb);
    ASSERT_EQ(o.column, 4);
    runSteps(room, 1);
    EXPECT_EQ(o.direction, kDown);
    EXPECT_EQ(o.row, 2);
    runSteps(room, 1);
    EXPECT_EQ(o.row, 3);
    EXPECT_EQ(o.column, 4);
}

TEST(Player, ThrownSpadeFliesUntilAWallThenFalls) {
    Room room = makeRoom({"44444444", "4.....L4", "4......4", "4......4", "44444444", "@"});
    const int spade = room.find(kSchoppen);
    pickUp(room.w(), spade);
    test::command(room, ' ');  // the player faces left
    MovingObject& o = room.object(spade);
    ASSERT_EQ(o.column, 6);
    runSteps(room, 4);  // columns 5, 4, 3, 2
    EXPECT_EQ(o.column, 2);
    EXPECT_EQ(o.direction, kLeft);
    runSteps(room, 1);  // the wall: it turns down in the cell in front of it
    EXPECT_EQ(o.direction, kDown);
    EXPECT_EQ(o.column, 2);
    EXPECT_EQ(o.row, 2);
    // The turn took a step of its own without movement, so these two steps are two rows of
    // falling, from 2 to 4, the last row above the floor.
    runSteps(room, 2);
    EXPECT_EQ(o.row, 4);
    EXPECT_EQ(o.column, 2);
}

TEST(Player, DeathEndsTheRoomFortyStepsLater) {
    Room room = makeRoom({"4444444", "4L.Z..4", "4.....4", "4444444"});
    test::command(room, 'L');
    runSteps(room, 1);
    ASSERT_EQ(room.player().state, 2);
    EXPECT_EQ(room.cell(2, 2), 0) << "upper row given free";
    // The dying figure is pressed into its lower row: its top moves from 12 to 24, the upper edge
    // of row 3.
    EXPECT_EQ(room.player().bounds.top, 24);
    EXPECT_EQ(room.host->sounds(), Sounds{"play 12"}) << "the zwart walked into it first";
    // The step of the death counts as the first, so 1 + 38 makes 39 and the room must still be
    // running.
    runSteps(room, 38);
    EXPECT_FALSE(room.w().game.roomAborted);
    runSteps(room, 1);  // the 40th dying step, counted from the step of the death
    EXPECT_TRUE(room.w().game.roomAborted);
}

// A spade blasted to the side and picked up in the same step must stay on
// the stack: endPush must not give it a direction back.
TEST(Player, SpadeBlastedAndPickedUpInOneStepStaysCarried) {
    Room room = makeRoom({"4444444", "4L.@J.4", "4.....4", "4444444"});
    const int spade = room.find(kSchoppen);
    const int bomb = room.find(kBom);
    MovingObject& b = room.object(bomb);
    b.ruleClass = kClassFuse;
    b.kind = kLont;
    b.timer = 1;
    // The spade is shoved left into the player's front cell, the player walks into it.
    blastPush(room.w(), spade, kLeft);
    pickUp(room.w(), spade);
    // The blast marks the spade as pushed and lends it another speed. pickUp has to undo both,
    // because endPush acts on pushed objects later in the same step.
    EXPECT_EQ(room.object(spade).pushed, 0);
    EXPECT_EQ(room.object(spade).speed, 12) << "its own speed back";
    // This stands in for the end of the step, where endPush goes over the whole table, carried
    // objects included. Table indices start at 1.
    for (int i = 1; i <= room.w().objects.objectCount; ++i) endPush(room.w(), i);
    EXPECT_TRUE(room.object(spade).isRemoved());
    // Walking on is the second proof: a spade that had come back to life would still be in the
    // way, and the player could not reach column 3.
    test::command(room, 'L');
    runSteps(room, 3);
    EXPECT_EQ(room.player().column, 3);
    EXPECT_EQ(room.cell(3, 2), room.w().objects.playerIndex());
    EXPECT_TRUE(room.object(spade).isRemoved());
}

// Kills, squashes, picking up and throwing ask the status line for score
// plus room points and the number of items carried.
TEST(Player, StatusLineAfterKillsPickUpsAndThrows) {
    Room room = makeRoom({"44444444", "4......4", "4..Z...4", "4......4", "4..B...4", "4......4", "44444444",
                          "4L.@...4", "4......4", "44444444"});
    room.w().game.score = 100;
    // Collects the status requests as pairs of points and items carried, in the order they were
    // made. Comparing the whole list also catches a request made twice.
    const auto statuses = [&room] {
        std::vector<std::pair<int, int>> out;
        for (const test::HostEvent& e : room.host->events) {
            if (e.what == "status") out.emplace_back(e.n, e.a);
        }
        return out;
    };
    runSteps(room, 1);  // the balloon rises into the zwart: squashed, 6 points
    EXPECT_EQ(statuses(), (std::vector<std::pair<int, int>>{{106, 0}}));
    room.host->clear();
    test::command(room, 'L');
    runSteps(room, 1);  // the spade is picked up
    EXPECT_EQ(statuses(), (std::vector<std::pair<int, int>>{{106, 1}}));
    room.host->clear();
    // The events were cleared before these steps, so the single entry expected below also shows
    // that plain steps ask for no status line.
    runSteps(room, 3);
    test::command(room, ' ');
    EXPECT_EQ(statuses(), (std::vector<std::pair<int, int>>{{106, 0}}));
    room.host->clear();
    killObject(room.w(), room.w().objects.playerIndex());
    // The player's own death adds no points but still asks for the status line once.
    EXPECT_EQ(statuses(), (std::vector<std::pair<int, int>>{{106, 0}}));
}

// The player starts in column 2. Step 1 takes the first command, steps 2 to 4 walk to column 3,
// and the next command is taken at the end of step 4, so steps 5 to 7 can cover one more cell. A
// tapped H is kept until that boundary and leads back to column 2; with no command left the player
// stays in column 3.
TEST(Input, HeldAndTappedKeysBetweenCells) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> keys;  // the key seen in each input phase
        int column;                      // after 7 steps
    };
    // The first command is carried out at the end of step 1; a cell takes three steps.
    const Case cases[] = {
        {"held through: taken again at the boundary", {'L', 'L', 'L', 'L', 'L', 'L'}, 4},
        {"tapped once between cells: carried out at the boundary", {'L', 0, 'H', 0, 0, 0}, 2},
        {"seen in two phases between cells and released: dropped", {'L', 'H', 'H', 0, 0, 0}, 3},
        {"pressed again at the boundary", {'L', 0, 0, 'L', 0, 0}, 4},
    };
    for (const Case& c : cases) {
        Room room = makeRoom({"444444444", "4L......4", "4.......4", "444444444"});
        ScriptedInput input(room.w());
        input.keys = c.keys;
        runSteps(room, 7, &input);
        EXPECT_EQ(room.player().column, c.column) << c.name;
        // Seven steps are 1 + 3 + 3, so each case ends exactly on a cell boundary, whether the
        // second cell was walked or not.
        EXPECT_EQ(room.player().subX, 0) << c.name;
    }
}

TEST(Input, NoCommandWithinEightyMillisecondsOfAThrow) {
    Room room = makeRoom({"444444444", "4L......4", "4.......4", "444444444", "@"});
    // Without an item the space key would throw nothing, and there would be no throw to start the
    // waiting time.
    pickUp(room.w(), room.find(kSchoppen));
    ScriptedInput input(room.w());
    // The keys are virtual key codes, so the small r (0x72) is F3 and not the letter key R.
    input.keys = {' ', 'Q', 'r', 0};
    // With 50 ms a step the input phases after the throw come at 50 and 100 ms, one on each side
    // of the 80 ms limit.
    room.w().game.stepDelay = 50;
    EXPECT_EQ(runSteps(room, 3, &input), " r") << "Q at +50 ms is dropped, F3 at +100 ms passes";
    EXPECT_EQ(input.commandKeys, std::vector<std::int32_t>{'r'});
}

TEST(Input, MouseDirectionWhenNoKeyIsHeld) {
    Room room = makeRoom({"444444444", "4L......4", "4.......4", "444444444"});
    room.w().game.mouseControl = true;
    ScriptedInput input(room.w());
    input.mouseKey = 'L';
    // No keys are scripted, so both cells come from the mouse: one step to take the command and
    // three for each cell, from column 2 to 4.
    runSteps(room, 7, &input);
    EXPECT_EQ(room.player().column, 4) << "keeps walking toward the cursor";
}

// A dying player takes no command; the command waits.
TEST(Input, DyingPlayerTakesNoCommand) {
    Room room = makeRoom({"444444444", "4L......4", "4.......4", "444444444"});
    killObject(room.w(), room.w().objects.playerIndex());
    ScriptedInput input(room.w());
    input.keys = {'L'};
    EXPECT_EQ(runSteps(room, 1, &input), "");
    // Speed and direction are checked because a command that was taken would have set both,
    // turning the player from left to right.
    EXPECT_EQ(room.player().speed, 0);
    EXPECT_EQ(room.player().direction, kLeft);
    EXPECT_EQ(room.w().game.stepCommand, 'L');
}

TEST(Drawing, FlushKeepsTheBookkeeping) {
    Room room = makeRoom({"444444", "4....4", "4.Z..4", "4....4", "444444", "4L...4"});
    const int zwart = room.find(kZwart);
    MovingObject& o = room.object(zwart);
    // The room is drawn once while it is made, so the bookkeeping is already settled before the
    // first step.
    EXPECT_EQ(o.drawnBounds, o.bounds) << "set by the first drawing";
    EXPECT_EQ(o.needsDraw, 0);
    const Rect before = o.bounds;
    const int flushedBefore = room.host->presentAreas;
    runSteps(room, 1);
    // The zwart moves 4 pixels left, from 24..48 to 20..44. The rectangle to copy out is 20..48,
    // so that it holds both the strip just erased and the new picture.
    EXPECT_EQ(o.dirtyBounds, unionRect(before, o.bounds));
    EXPECT_EQ(o.drawnBounds, o.bounds);
    EXPECT_EQ(o.needsDraw, 0);
    EXPECT_EQ(o.needsErase, 0);
    EXPECT_EQ(room.host->presentAreas - flushedBefore, 1) << "only the object that changed";
}

// The object passes of a step: every erase (last object first) before any
// drawing, figures drawn from the last object to the first, explosions over
// them, then each changed rectangle copied out in table order.
TEST(Drawing, PassesOfAStepInTheirOrder) {
    Room room = makeRoom({"444444444", "4P......4", "4.......4", "4....J..4", "4...Z...4", "4.......4",
                          "444444444", "4L......4", "4.......4", "444444444"});
    const int pot = room.find(kPot);
    const int bomb = room.find(kBom);
    const int zwart = room.find(kZwart);
    const int player = room.w().objects.playerIndex();
    MovingObject& b = room.object(bomb);
    b.ruleClass = kClassFuse;
    b.kind = kLont;
    b.timer = 1;
    test::command(room, 'L');
    // The step overwrites drawnBounds when it draws, so the old rectangles are saved first to name
    // the erased places. Entry 0 is unused, because table indices start at 1.
    std::vector<Rect> drawnBefore(static_cast<std::size_t>(player) + 1);
    for (int i = 1; i <= player; ++i) drawnBefore[static_cast<std::size_t>(i)] = room.object(i).drawnBounds;
    runSteps(room, 1);
    ASSERT_EQ(b.kind, kExplosie);
    ASSERT_EQ(room.object(zwart).state, 2) << "struck by the blast";
    using test::RecordingHost;
    const auto erase = [&](int i) { return "erase " + RecordingHost::corner(drawnBefore[static_cast<std::size_t>(i)]); };
    const auto frame = [&](int i) {
        const MovingObject& o = room.object(i);
        // Picture rows and directions differ by one, and a dying object is shown from row 5
        // whatever its direction. The values are read after the step, so the bomb already appears
        // with the kind of an explosion.
        return "frame " + std::to_string(o.kind) + " " + std::to_string(o.state == 2 ? 5 : o.pictureRow + 1) + "," +
               std::to_string(o.frame) + " at " + RecordingHost::corner(o.bounds);
    };
    const auto present = [&](int i) { return "present " + RecordingHost::corner(room.object(i).dirtyBounds); };
    // The bomb is erased in its table place but drawn last, as it is an explosion by then and has
    // to cover the figures.
    const std::vector<std::string> expected{
        erase(player), erase(zwart), erase(bomb), erase(pot),
        frame(player), frame(zwart), frame(pot), frame(bomb),
        present(pot), present(bomb), present(zwart), present(player),
    };
    EXPECT_EQ(room.host->drawing, expected);
}

}  // namespace
}  // namespace zem
