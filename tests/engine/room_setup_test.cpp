// Setting a room up from its data: order of objects, grid contents, target,
// bonus, and the conditions that stop the program.
#include <gtest/gtest.h>

#include <vector>

#include "playfield/cell_codes.h"
#include "world/room_setup.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/fatal_trap.h"

namespace zem {
namespace {

using test::emptyRoom;
using testing::fatalTextOf;
using test::put;

// Checks how setUpRoom turns a room data block into a World. The tests lay characters into an
// empty room with put, which also stores the check value that setUpRoom demands, then read
// world.objects and world.field. The object table counts from 1 with the player last; a field cell
// holds -1 for the border, 0 for empty, the index of the object standing there, or 100 plus the
// code of a static tile. Drawing goes through world.host: StoneLog is a host that keeps the calls
// in order instead of painting, so it must be set before setUpRoom runs.
struct StoneLog : RoomHost {
    struct Call {
        int code, column, row;
    };
    std::vector<Call> stones;
    int pattern = -1;
    void drawBackground(int p) override { pattern = p; }
    void drawStone(int code, int column, int row) override { stones.push_back({code, column, row}); }
};

int countCells(const Playfield& field, std::int32_t value) {
    int n = 0;
    for (int c = 1; c <= kRoomColumns; ++c)
        for (int r = 1; r <= kRoomRows; ++r) n += field.at(c, r) == value ? 1 : 0;
    return n;
}

TEST(RoomSetup, OnlyThePlayerLeavesAnEmptyFieldWithItsBorder) {
    World world;
    RoomData data = emptyRoom();
    put(data, 10, 5, "L");
    setUpRoom(world, data);
    ASSERT_EQ(world.objects.objectCount, 1);
    const MovingObject& player = world.objects[1];
    EXPECT_EQ(player.kind, kHopman);
    // A cell is 12 pixels wide and cells count from 1: left is (10 - 1) * 12 = 108, top is (5 - 1)
    // * 12 = 48, and two cells add 24 to both.
    EXPECT_EQ(player.bounds, (Rect{108, 48, 132, 72}));
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            // The border lies outside the 42 by 28 room, in columns 0 and 43 and rows 0 and 29.
            const bool border = c == 0 || r == 0 || c == 43 || r == 29;
            const bool own = (c == 10 || c == 11) && (r == 5 || r == 6);
            EXPECT_EQ(world.field.at(c, r), border ? -1 : own ? 1 : 0) << c << "," << r;
        }
    }
}

TEST(RoomSetup, ObjectsAreOrderedByRuleClassThenReadingOrder) {
    World world;
    RoomData data = emptyRoom();
    put(data, 1, 1, "R.L");
    put(data, 5, 1, "R");
    put(data, 1, 4, "Q");
    put(data, 20, 20, "P");
    setUpRoom(world, data);
    ASSERT_EQ(world.objects.objectCount, 5);
    // The rocks of row 1 are read first yet come after both pots, because rule class outranks
    // position. Within the pots reading order decides: Q in row 4 comes before P in row 20.
    const int expected[][2] = {{kPot, 1}, {kPot, 20}, {kRots, 1}, {kRots, 5}, {kHopman, 3}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(world.objects[i + 1].kind, expected[i][0]) << i;
        EXPECT_EQ(world.objects[i + 1].column, expected[i][1]) << i;
    }
    EXPECT_EQ(world.objects.playerIndex(), 5);
}

TEST(RoomSetup, CreateObjectFillsTheRecordFromTheKind) {
    struct Case {
        int kind;
        std::uint8_t direction, savedDirection, ruleClass;
        int speed, frameCount, width;
    };
    // Rocks and irons start with kDown but save kRight, so the two directions need separate
    // columns. Width is 12 for a one-cell kind, 24 for two cells and 36 for the 3x3 kinds, and
    // serves as the height too.
    const Case cases[] = {
        {kSlak, kLeft, kLeft, kClassWalker, 2, 4, 24},      {kRots, kDown, kRight, kClassRock, 6, 4, 24},
        {kYzer, kDown, kRight, kClassIron, 6, 4, 24},       {kRots3x3, kDown, kRight, kClassBigRock, 6, 8, 36},
        {kYzer3x3, kDown, kRight, kClassBigIron, 6, 8, 36}, {kBallon, kUp, kUp, kClassBalloon, 6, 4, 24},
        {kPot, kDown, kDown, kClassPot, 6, 2, 24},          {kSchoppen, kDown, kDown, kClassSpade, 12, 4, 12},
        {kBom, kDown, kDown, kClassBomb, 12, 4, 12},        {kHopman, kLeft, kLeft, kClassPlayer, 0, 4, 24},
    };
    for (const Case& k : cases) {
        World world;
        createObject(world, k.kind, 7, 3);
        const MovingObject& o = world.objects[1];
        EXPECT_EQ(o.direction, k.direction) << k.kind;
        EXPECT_EQ(o.savedDirection, k.savedDirection) << k.kind;
        EXPECT_EQ(o.ruleClass, k.ruleClass) << k.kind;
        EXPECT_EQ(o.speed, k.speed) << k.kind;
        EXPECT_EQ(o.frameCount, k.frameCount) << k.kind;
        EXPECT_EQ(o.bounds, (Rect{72, 24, 72 + k.width, 24 + k.width})) << k.kind;
        // The drawn rectangle starts without area at the object's corner: (7 - 1) * 12 = 72 and (3
        // - 1) * 12 = 24.
        EXPECT_EQ(o.drawnBounds, (Rect{72, 24, 72, 24})) << k.kind;
        EXPECT_EQ(o.priorDrawnBounds, o.drawnBounds) << k.kind;
        EXPECT_EQ(o.frame, 1);
        EXPECT_EQ(o.state, 0);
        EXPECT_EQ(o.needsDraw, 1);
        EXPECT_EQ(o.needsErase + o.pushed + o.memo + o.subX + o.subY + o.timer + o.wanderSteps, 0);
        EXPECT_EQ(world.field.at(7, 3), 0) << "createObject itself leaves the grid alone";
    }
}

TEST(RoomSetup, StaticCellsDecorationsAndCharactersOutsideTheTable) {
    World world;
    StoneLog log;
    world.host = &log;
    RoomData data = emptyRoom();
    // Stones are logged from left to right, so the one at index i belongs to column i + 1. '9'
    // gives code 9, 'A' gives 10 and '#' gives 44.
    put(data, 1, 2, "19ACDezadEI#$!%");
    put(data, 1, 3, "0KMNO . ");
    put(data, 30, 10, "L");
    data.setGridChar(1, 4, 0);
    data.setGridChar(2, 4, 200);
    data.setPattern(7);
    // setGridChar and setPattern changed the block after the last put, so the check value has to
    // be stored again or setUpRoom would stop on damaged data.
    storeRoomCheck(data);
    setUpRoom(world, data);
    EXPECT_EQ(log.pattern, 7);
    const int codes[] = {1, 9, 10, 11, 12, 13, 34, 35, 38, 39, 43, 44, 45, 46, 47};
    ASSERT_EQ(log.stones.size(), std::size(codes));
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        const int column = static_cast<int>(i) + 1;
        EXPECT_EQ(log.stones[i].code, codes[i]);
        EXPECT_EQ(log.stones[i].column, column);
        EXPECT_EQ(log.stones[i].row, 2);
        // Codes below 44 fill their cell, so 'I' with code 43 leaves 143. From 44 on the stone is
        // drawn but the cell stays 0.
        EXPECT_EQ(world.field.at(column, 2), codes[i] < 44 ? 100 + codes[i] : 0) << "code " << codes[i];
    }
    for (int c = 1; c <= 8; ++c) EXPECT_EQ(world.field.at(c, 3), 0) << c;
    EXPECT_EQ(world.field.at(1, 4), 0);
    EXPECT_EQ(world.field.at(2, 4), 0);
    EXPECT_EQ(world.objects.objectCount, 1);
}

TEST(RoomSetup, TheLastTargetInReadingOrderCountsAndARoomWithoutOneHasNone) {
    World world;
    RoomData data = emptyRoom();
    put(data, 30, 4, "A");
    put(data, 2, 9, "A");
    put(data, 10, 20, "L");
    setUpRoom(world, data);
    // The A in row 9 is read after the one in row 4, although it stands further left: (2 - 1) * 12
    // = 12 and (9 - 1) * 12 = 96. Both cells still hold 110, which is 100 plus code 10.
    EXPECT_EQ(world.rules.targetLeft, 12);
    EXPECT_EQ(world.rules.targetTop, 96);
    EXPECT_EQ(countCells(world.field, 110), 2);

    // A room without a target must not inherit the last room's.
    RoomData plain = emptyRoom();
    put(plain, 10, 20, "L");
    setUpRoom(world, plain);
    EXPECT_EQ(world.rules.targetLeft, kNoTarget);
    EXPECT_EQ(world.rules.targetTop, kNoTarget);
}

TEST(RoomSetup, BonusIsBigEndianAndSetUpSetsIt) {
    World world;
    RoomData data = emptyRoom();
    put(data, 10, 20, "L");
    // The high byte comes first: 1 * 256 + 44 = 300. The other order would give 11265.
    data.bytes[18] = 0x01;
    data.bytes[19] = 0x2C;
    storeRoomCheck(data);
    setUpRoom(world, data);
    EXPECT_EQ(world.game.bonus, 300);
}

TEST(RoomSetup, LaterObjectsWinOverlapsAndObjectsOverwriteWalls) {
    World world;
    RoomData data = emptyRoom();
    put(data, 5, 5, "R4");  // the rock's right half covers a wall
    put(data, 6, 6, "Q");   // the pot (index 1) overlaps the rock (index 2)
    put(data, 20, 20, "L");
    setUpRoom(world, data);
    EXPECT_EQ(world.field.at(5, 5), 2);
    EXPECT_EQ(world.field.at(6, 5), 2);
    EXPECT_EQ(world.field.at(5, 6), 2);
    EXPECT_EQ(world.field.at(6, 6), 2);  // the rock comes later in the table
    EXPECT_EQ(world.field.at(7, 6), 1);
    EXPECT_EQ(world.field.at(7, 7), 1);
}

TEST(RoomSetup, ObjectsReachingPastTheRoomAreLeftOut) {
    struct Case {
        char ch;
        int column, row;
        bool kept;
    };
    // An object is kept when its last cell lies inside the room. Two cells from column 41 end at
    // 42 and fit, from 42 they end at 43 and do not. Three cells from row 26 end at 28, from row
    // 27 at 29. The one-cell '@' and 'J' fit even at 42,28. A player is not exempt: the last case
    // drops an L.
    const Case cases[] = {
        {'R', 41, 27, true},  {'R', 42, 10, false}, {'R', 10, 28, false}, {'X', 40, 26, true},
        {'X', 41, 10, false}, {'X', 42, 10, false}, {'T', 10, 27, false}, {'T', 10, 28, false},
        {'@', 42, 28, true},  {'J', 42, 28, true},  {'L', 42, 1, false},
    };
    for (const Case& k : cases) {
        World world;
        RoomData data = emptyRoom();
        // This player stays in the table when the tested object is dropped; without one, setUpRoom
        // would stop.
        put(data, 1, 1, "L");
        put(data, k.column, k.row, std::string(1, k.ch));
        setUpRoom(world, data);
        EXPECT_EQ(world.objects.objectCount, k.kept ? 2 : 1) << k.ch << " at " << k.column << "," << k.row;
        for (int r = 0; r < kFieldRows; ++r) {
            EXPECT_EQ(world.field.at(43, r), -1);
        }
        for (int c = 0; c < kFieldColumns; ++c) EXPECT_EQ(world.field.at(c, 29), -1);
    }
}

TEST(RoomSetup, ConditionsThatStopTheProgram) {
    struct Case {
        const char* what;
        int objects;       // pots written before the player
        bool withPlayer;
        bool breakCheck;
        const char* text;  // expected fatal text, "" for none
    };
    const Case cases[] = {
        {"100 objects load", 99, true, false, ""},
        {"101 objects stop", 100, true, false, "Too many moving objects"},
        {"no player", 3, false, false, "There should be one Zembrilote in a room"},
        {"damaged data", 1, true, true, "the file rooms.sav is corrupt"},
    };
    for (const Case& k : cases) {
        World world;
        RoomData data = emptyRoom();
        // Pots are two cells square, 21 to a row: i = 20 lands at column 41, i = 21 at column 1 of
        // row 3. The hundredth, i = 99, stands in row 9, clear of the player in row 27.
        for (int i = 0; i < k.objects; ++i) put(data, 1 + (i % 21) * 2, 1 + (i / 21) * 2, "Q");
        if (k.withPlayer) put(data, 1, 27, "L");
        // The bit flips after the last put, so the stored check value still belongs to the old
        // byte.
        if (k.breakCheck) data.bytes[600] ^= 1;
        const std::string text = fatalTextOf([&] { setUpRoom(world, data); });
        EXPECT_EQ(text, k.text) << k.what;
        if (text.empty()) {
            EXPECT_EQ(world.objects.objectCount, k.objects + 1) << k.what;
        }
    }
}

TEST(RoomSetup, TwoPlayersPlayWithTheLaterOneAsThePlayer) {
    World world;
    RoomData data = emptyRoom();
    put(data, 1, 1, "L");
    put(data, 1, 10, "L");
    setUpRoom(world, data);
    ASSERT_EQ(world.objects.objectCount, 2);
    // Both players have the same rule class, so reading order puts the one in row 10 last in the
    // table.
    EXPECT_EQ(world.objects[world.objects.playerIndex()].row, 10);
}

TEST(RoomSetup, MkStoneRefusesCodesOutsideTheTiles) {
    World world;
    world.field.reset();
    // 48 is the first code past the tiles. The last one, 47, is accepted but leaves its cell at 0.
    EXPECT_EQ(fatalTextOf([&] { mkStone(world, 48, 1, 1); }), "programming errror in mkStone");
    mkStone(world, 47, 1, 1);
    EXPECT_EQ(world.field.at(1, 1), 0);
    mkStone(world, 43, 1, 1);
    EXPECT_EQ(world.field.at(1, 1), 143);
}

}  // namespace
}  // namespace zem
