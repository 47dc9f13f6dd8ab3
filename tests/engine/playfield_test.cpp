// The grid, the kinds table and removal of objects from the grid.
#include <gtest/gtest.h>

#include "playfield/kinds.h"
#include "playfield/object_table.h"
#include "playfield/playfield.h"

namespace zem {
namespace {

// Checks every cell against the border ring, then pins the memory layout by comparing addresses.
TEST(Playfield, ResetLeavesBorderRingAndFreeInterior) {
    Playfield field;
    // With every cell at 7 beforehand, a cell that reset() skipped would match neither 0 nor -1.
    field.cells.fill(7);
    field.reset();
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            // Columns run 0 to 43 and rows 0 to 29, so the free interior is columns 1 to 42 and
            // rows 1 to 28.
            const bool border = c == 0 || r == 0 || c == 43 || r == 29;
            EXPECT_EQ(field.at(c, r), border ? -1 : 0) << c << "," << r;
        }
    }
    // Cell (5, 7) must be element 157, which keeps the rows of one column adjacent; a row-by-row
    // layout would put it at 7 * 44 + 5 = 313.
    EXPECT_EQ(&field.at(5, 7), &field.cells[5 * 30 + 7]);  // column by column
}

// The size is looked up through each kind's rule class, so a kind given a class of another size
// fails here too.
TEST(Playfield, KindsTableFootprints) {
    struct Row { int kind; int size; };
    const Row rows[] = {{kSlak, 2}, {kRots, 2}, {kHopman, 2}, {kPot, 2}, {kSchoppen, 1},
                        {kBom, 1}, {kLont, 1}, {kExplosie, 1}, {kRots3x3, 3}, {kYzer3x3, 3}};
    KindTable table;
    buildKindTable(table);
    for (const Row& row : rows) {
        EXPECT_EQ(footprintSize(table[row.kind].ruleClass), row.size) << table[row.kind].name;
    }
    EXPECT_EQ(table[kHopman].ruleClass, kClassPlayer);
    EXPECT_EQ(table[kExplosie].frameCount, 8);
}

// What each class is to the rules, stated per class as the game's rules
// describe it; the rules read these predicates instead of class ranges.
TEST(Playfield, EachRuleClassHasTheTraitsItsRulesAskFor) {
    struct Row {
        std::uint8_t cls;
        bool block, breakable, carriable, monster, settles, whole, random;
    };
    const Row rows[] = {
        {kClassPot, true, false, false, false, false, false, false},
        {kClassIron, true, false, false, false, true, false, false},
        {kClassBigIron, true, false, false, false, true, false, false},
        {kClassRock, true, true, false, false, true, true, false},
        {kClassBigRock, true, true, false, false, true, true, false},
        {kClassBalloon, true, true, false, false, false, true, false},
        {kClassSpade, false, false, true, false, false, true, false},
        {kClassBomb, false, false, true, false, false, false, false},
        {kClassFuse, false, false, false, false, false, false, false},
        {kClassExplosion, false, false, false, false, false, false, false},
        {kClassWalker, false, false, false, true, false, false, true},
        {kClassAlien, false, false, false, true, false, false, true},
        {kClassCrusher, false, false, false, true, false, false, true},
        {kClassSpider, false, false, false, true, false, false, true},
        {kClassPlayer, false, false, false, false, false, false, false},
    };
    // A class added without a row here stops the test before any trait is compared.
    ASSERT_EQ(std::size(rows), static_cast<std::size_t>(kRuleClassCount));
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.cls));
        EXPECT_EQ(isBlock(r.cls), r.block);
        EXPECT_EQ(isBreakable(r.cls), r.breakable);
        // Not being breakable is not enough: a bomb is unbreakable in its row, yet must give false
        // because it is no block.
        EXPECT_EQ(isUnbreakableBlock(r.cls), r.block && !r.breakable);
        EXPECT_EQ(isCarriable(r.cls), r.carriable);
        EXPECT_EQ(isMonster(r.cls), r.monster);
        EXPECT_EQ(settles(r.cls), r.settles);
        EXPECT_EQ(wholeWhenDying(r.cls), r.whole);
        EXPECT_EQ(steersByRandom(r.cls), r.random);
        // The check runs both ways: a class that is no block, such as the spade, must have 0 as
        // its landing sound.
        EXPECT_EQ(classInfo(r.cls).landingSound != 0, r.block) << "every block lands with a sound";
    }
    // Valid classes end one below the count, so the count itself is the first value to be refused.
    EXPECT_FALSE(isRuleClass(kRuleClassCount));
    // Every kind's class has its row.
    for (int k = 1; k <= kKindCount; ++k) EXPECT_TRUE(isRuleClass(kindTable()[k].ruleClass)) << k;
}

// Each footprint size gets a fresh field and table, so no case sees marks left by another.
TEST(Playfield, RemoveObjectClearsItsFootprintOnly) {
    struct Case {
        int kind;
        int size;  // footprint written before removal
    };
    const Case cases[] = {{kPot, 2}, {kSchoppen, 1}, {kRots3x3, 3}};
    for (const Case& k : cases) {
        Playfield field;
        field.reset();
        ObjectTable table;
        table.objectCount = 2;
        MovingObject& o = table[1];
        o.kind = k.kind;
        o.ruleClass = kindTable()[k.kind].ruleClass;
        o.column = 5;
        o.row = 7;
        // Column and row name the top left cell: size 3 fills columns 5 to 7 and rows 7 to 9 with
        // the object's index, 1.
        for (int dc = 0; dc < k.size; ++dc)
            for (int dr = 0; dr < k.size; ++dr) field.at(5 + dc, 7 + dr) = 1;
        // A neighbour below and to the right must survive.
        field.at(5, 7 + k.size) = 2;
        field.at(5 + k.size, 7) = 2;
        removeObject(table, field, 1);
        int remaining = 0;
        // The border is left out because its -1 cells would count as occupied. For size 3, eleven
        // interior cells are taken before removal, and only the two neighbours may remain.
        for (int c = 1; c <= 42; ++c)
            for (int r = 1; r <= 28; ++r) remaining += field.at(c, r) == 0 ? 0 : 1;
        EXPECT_EQ(remaining, 2) << "kind " << k.kind;
        // The entry stays in the table, and removal shows in its fields: the direction marks it,
        // and its picture is due for erasing but not for drawing again.
        EXPECT_EQ(o.direction, kRemoved);
        EXPECT_EQ(o.needsErase, 1);
        EXPECT_EQ(o.needsDraw, 0);
    }
}

}  // namespace
}  // namespace zem
