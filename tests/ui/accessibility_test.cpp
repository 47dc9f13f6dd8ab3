// What assistive technology sees, through Qt's accessibility interfaces on
// the offscreen platform: the room picture's name and description as they
// change, and the painted top-score grid as a table.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <vector>

#include "playfield/qt/room_chooser_dialog.h"
#include "scores/qt/name_dialog.h"
#include "scores/qt/top_score_dialog.h"
#include "shell/qt/view_accessibility.h"

namespace zem {
namespace {

// Qt's interfaces answer on the offscreen platform; it has no accessibility
// bridge, so the announcements themselves are what update reports.
class Accessibility : public ::testing::Test {};

// One view and one ViewAccessibility serve the whole table, so each row's announced flags are
// relative to the row before it. Moving, adding or removing a row changes what the next row must
// expect.
TEST_F(Accessibility, TheRoomPictureSaysTheRoomTheScoreAndTheSpadesAsTheyChange) {
    QWidget view;
    ViewAccessibility accessibility;
    struct Step {
        const char* room;
        int score, spades;
        const char* name;
        const char* description;
        // The first flag stands for the name and the second for the description. Going from an
        // empty room to "Hot Air" with the score still 0 gives {true, false}; going from 0 to 1
        // spades gives {false, true}.
        ViewAccessibility::Changed announced;
    };
    // The first row differs from later ones: with an empty room and zeros the update still reports
    // both texts as new, and the name falls back to "Zembrilote". The last row is UTF-8, where
    // \xC3\xA9 is one letter, so names must not be read as Latin-1.
    const std::vector<Step> steps = {
        {"", 0, 0, "Zembrilote", "Score 0, spades 0", {true, true}},
        {"Hot Air", 0, 0, "Hot Air", "Score 0, spades 0", {true, false}},
        {"Hot Air", 0, 0, "Hot Air", "Score 0, spades 0", {false, false}},  // nothing changed, nothing said
        {"Hot Air", 0, 1, "Hot Air", "Score 0, spades 1", {false, true}},
        {"Hot Air", 110, 0, "Hot Air", "Score 110, spades 0", {false, true}},
        {"Caf\xC3\xA9 Noir", 110, 0, "Caf\xC3\xA9 Noir", "Score 110, spades 0", {true, false}},
    };
    for (const Step& s : steps) {
        const ViewAccessibility::Changed changed = accessibility.update(view, s.room, s.score, s.spades);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&view);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(s.name)) << s.room;
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(s.description)) << s.room;
        EXPECT_TRUE(changed == s.announced) << s.room << " " << s.score << " " << s.spades;
    }
}

TEST_F(Accessibility, TheTopScoreGridIsATableWithItsHeadersAndTheNewRowSelected) {
    TtopscoreDlg dialog;
    TopScoreTable table;
    table.rows[0] = {"Ann", 950, 12};
    table.rows[1] = {"Bob", 400, 5};
    dialog.setTable(table);
    // The highlight counts rows from 1, while the accessible table counts from 0. Highlight 2 is
    // therefore Bob's row, which the checks below expect as selected row 1.
    dialog.setHighlightRow(2);

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(dialog.topGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), "Top Score");
    QAccessibleTableInterface* t = grid->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), kTopScoreRows);
    EXPECT_EQ(t->columnCount(), 3);
    // Only the data cells are children; the column headers are reached through the cells and are
    // not counted here.
    EXPECT_EQ(grid->childCount(), kTopScoreRows * 3);
    EXPECT_EQ(t->columnDescription(0), "Name");
    EXPECT_EQ(t->columnDescription(1), "Score");
    EXPECT_EQ(t->columnDescription(2), "Completed");
    EXPECT_EQ(t->selectedRows(), QList<int>{1});
    EXPECT_EQ(t->selectedCellCount(), 3);

    struct Cell {
        int row, column;
        const char* text;
        bool selected;
    };
    // Row 14 is never filled by this test, so its "Zembrilote" is what an untouched entry shows.
    // It also needs the table to have at least 15 rows.
    const Cell cells[] = {{0, 0, "Ann", false}, {0, 1, "950", false}, {0, 2, "12", false},
                          {1, 0, "Bob", true},  {1, 1, "400", true},  {14, 0, "Zembrilote", false}};
    for (const Cell& c : cells) {
        QAccessibleInterface* cell = t->cellAt(c.row, c.column);
        ASSERT_NE(cell, nullptr) << c.row << "," << c.column;
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        EXPECT_EQ(cell->text(QAccessible::Name), QString::fromLatin1(c.text)) << c.row << "," << c.column;
        QAccessibleTableCellInterface* ci = cell->tableCellInterface();
        ASSERT_NE(ci, nullptr);
        EXPECT_EQ(ci->rowIndex(), c.row);
        EXPECT_EQ(ci->columnIndex(), c.column);
        EXPECT_EQ(ci->isSelected(), c.selected) << c.row << "," << c.column;
        EXPECT_EQ(cell->parent(), grid);
        // Children run row by row, three to a row: Bob's score at row 1, column 1 is child 1 * 3 +
        // 1 = 4.
        EXPECT_EQ(grid->indexOfChild(cell), c.row * 3 + c.column);
        // This has to be fatal, because front() on an empty list is undefined.
        ASSERT_EQ(ci->columnHeaderCells().size(), 1);
        EXPECT_EQ(ci->columnHeaderCells().front()->text(QAccessible::Name), t->columnDescription(c.column));
    }
    // The same cell each time it is asked for, and what is shown now.
    EXPECT_EQ(t->cellAt(0, 0), t->cellAt(0, 0));
    table.rows[0].name = "Cleo";
    dialog.setTable(table);
    EXPECT_EQ(t->cellAt(0, 0)->text(QAccessible::Name), "Cleo");
    // Rows end at kTopScoreRows - 1, so this is the first row out of range, and it must give null
    // instead of a cell.
    EXPECT_EQ(t->cellAt(kTopScoreRows, 0), nullptr);
}

TEST_F(Accessibility, TheDialogsFieldsSayWhatTheyAreFor) {
    TnameDlg name;
    TknumDlg chooser;
    // The widgets are members of the two dialogs above, which must outlive the loop. Neither
    // dialog is shown, so the names have to be in place from construction.
    const struct {
        QWidget* widget;
        const char* name;
    } cases[] = {{name.nameField, "Type your name"}, {chooser.kamList, "Rooms"}};
    for (const auto& c : cases) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.widget);
        ASSERT_NE(a, nullptr) << c.name;
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
    }
}

}  // namespace
}  // namespace zem
