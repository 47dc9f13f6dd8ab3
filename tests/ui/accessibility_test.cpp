// What assistive technology sees, through Qt's accessibility interfaces on
// the offscreen platform: the room picture's name and description as they
// change, and the painted top-score grid as a table.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QWidget>
#include <vector>

#include "playfield/qt/room_chooser_dialog.h"
#include "scores/qt/name_dialog.h"
#include "scores/qt/top_score_dialog.h"
#include "shell/menu_items.h"
#include "shell/qt/main_window.h"
#include "shell/qt/menu_item_accessible.h"
#include "shell/qt/view_accessibility.h"

namespace zem {
namespace {

// Qt's interfaces answer on the offscreen platform; it has no accessibility
// bridge, so what update reports changed stands for the events (one for each
// text Qt sets); tools/check-accessibility.sh counts the real ones.
class Accessibility : public ::testing::Test {};

// One view and one ViewAccessibility live through the whole table, so each row is judged against
// the state the row before it left. Moving, adding or dropping a row changes what the next one
// must announce.
TEST_F(Accessibility, TheRoomPictureSaysTheRoomTheScoreAndTheSpadesAsTheyChange) {
    // Called before the first query on the view, because Qt keeps the interface it first makes for
    // an object and hands the same one out later.
    installViewAccessibility();
    QWidget view;
    view.setObjectName("picture");
    ViewAccessibility accessibility;
    struct Step {
        const char* room;
        int score, spades;
        ViewPhase phase;
        const char* name;
        const char* description;
        // The first flag stands for the name and the second for the description: going from 0 to 1
        // spade gives {false, true}, a new room name with the same score gives {true, false}.
        ViewAccessibility::Changed announced;
    };
    // With an empty room name the picture is called "Zembrilote" instead. The first row announces
    // both texts, as a fresh widget has neither. The last row changes the room alone, from "Hot
    // Air" to a name holding a two-byte UTF-8 letter, so only the name may be announced.
    const std::vector<Step> steps = {
        {"", 0, 0, ViewPhase::Playing, "Zembrilote", "Score 0, spades 0", {true, true}},
        {"Hot Air", 0, 0, ViewPhase::Waiting, "Hot Air", "Score 0, spades 0. Waiting: an arrow key plays.", {true, true}},
        {"Hot Air", 0, 0, ViewPhase::Waiting, "Hot Air", "Score 0, spades 0. Waiting: an arrow key plays.",
         {false, false}},  // nothing changed, nothing said
        {"Hot Air", 0, 1, ViewPhase::Playing, "Hot Air", "Score 0, spades 1", {false, true}},
        {"Hot Air", 0, 1, ViewPhase::Caught, "Hot Air", "Score 0, spades 1. The Zembrilote is caught.", {false, true}},
        {"Hot Air", 110, 0, ViewPhase::Solved, "Hot Air", "Score 110, spades 0. Solved!", {false, true}},
        {"Caf\xC3\xA9 Noir", 110, 0, ViewPhase::Solved, "Caf\xC3\xA9 Noir", "Score 110, spades 0. Solved!",
         {true, false}},
    };
    for (const Step& s : steps) {
        const ViewAccessibility::Changed changed = accessibility.update(view, s.room, s.score, s.spades, s.phase);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&view);
        // An ASSERT, since the lines below go through the pointer; the later null checks in these
        // tests stop for the same reason.
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::Canvas);
        // Both texts are decoded as UTF-8, as Latin-1 would turn the two bytes C3 A9 of the last
        // room name into two letters.
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromUtf8(s.name)) << s.room;
        EXPECT_EQ(a->text(QAccessible::Description), QString::fromUtf8(s.description)) << s.room;
        EXPECT_TRUE(changed == s.announced) << s.room << " " << s.score << " " << s.spades;
    }
    // About reads out the title picture's text; the room's texts come back after it.
    accessibility.showAbout(view);
    EXPECT_TRUE(view.accessibleDescription().contains("version")) << view.accessibleDescription().toStdString();
    EXPECT_TRUE(view.accessibleDescription().contains("GNU General Public License"));
    // The arguments are those of the last row, so nothing about the room has changed. The
    // description must still be written again, because showAbout has replaced it; comparing only
    // with the last room values would leave the About text standing.
    accessibility.update(view, "Caf\xC3\xA9 Noir", 110, 0, ViewPhase::Solved);
    EXPECT_EQ(view.accessibleDescription(), "Score 110, spades 0. Solved!");
}

TEST_F(Accessibility, TheTopScoreGridIsATableWithItsHeadersAndTheNewRowSelected) {
    TtopscoreDlg dialog;
    TopScoreTable table;
    table.rows[0] = {"Ann", 950, 12};
    table.rows[1] = {"Bob", 400, 5};
    dialog.setTable(table);
    // The highlight counts rows from 1 while the table interface counts from 0, so 2 here is Bob's
    // row, index 1 below.
    dialog.setHighlightRow(2);

    QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(dialog.topGrid);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->role(), QAccessible::Table);
    EXPECT_EQ(grid->text(QAccessible::Name), "Top Score");
    QAccessibleTableInterface* t = grid->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), kTopScoreRows);
    EXPECT_EQ(t->columnCount(), 3);
    // The children are the cells alone: the column headers are not counted among them.
    EXPECT_EQ(grid->childCount(), kTopScoreRows * 3);
    EXPECT_EQ(t->columnDescription(0), "Name");
    EXPECT_EQ(t->columnDescription(1), "Score");
    EXPECT_EQ(t->columnDescription(2), "Completed");
    // The labels over the columns are heard as the headers, not once more as labels.
    for (QLabel* label : {dialog.naamLabel, dialog.scoreLabel, dialog.levelLabel}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
        ASSERT_NE(a, nullptr);
        // Marked invisible so that a reader passes over the label, though its name can still be
        // asked for.
        EXPECT_TRUE(a->state().invisible) << label->text().toStdString();
        EXPECT_EQ(a->text(QAccessible::Name), label->text());
    }
    EXPECT_EQ(t->selectedRows(), QList<int>{1});
    EXPECT_EQ(t->selectedCellCount(), 3);

    struct Cell {
        int row, column;
        const char* text;
        bool selected;
    };
    // Row 14 was not filled in by this test, so its "Zembrilote" is what a new TopScoreTable holds
    // there. The cells of row 1 are the selected ones, in more than one column.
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
        // Children run row by row, three to a row: the cell at row 1, column 1 is child 1 * 3 + 1
        // = 4.
        EXPECT_EQ(grid->indexOfChild(cell), c.row * 3 + c.column);
        // Must stop here if the list is empty, since front() on the next line needs an element.
        ASSERT_EQ(ci->columnHeaderCells().size(), 1);
        EXPECT_EQ(ci->columnHeaderCells().front()->text(QAccessible::Name), t->columnDescription(c.column));
    }
    // The same cell each time it is asked for, and what is shown now.
    EXPECT_EQ(t->cellAt(0, 0), t->cellAt(0, 0));
    table.rows[0].name = "Cleo";
    // The new name has to reach the cell through setTable; the cell was already handed out above
    // with "Ann", so a text remembered from then would show up here.
    dialog.setTable(table);
    EXPECT_EQ(t->cellAt(0, 0)->text(QAccessible::Name), "Cleo");
    // Rows run from 0 to kTopScoreRows - 1, so this asks for one row past the end and must get
    // null, not a cell.
    EXPECT_EQ(t->cellAt(kTopScoreRows, 0), nullptr);
}

// Check items are check boxes, the Speed group radio buttons, each with its
// state; the other items stay Qt's plain menu items.
TEST_F(Accessibility, MenuItemsSayWhetherTheyAreCheckedAndWhichSpeedIsChosen) {
    installMenuItemAccessibility();
    TZembrilote window;
    // Sets the speed explicitly, so that "Normal" is the checked radio button and "Fast" is not,
    // whatever speed the window starts with.
    window.checkSpeedItem(3);
    struct Item {
        TopMenu menu;
        const char* name;
        QAccessible::Role role;
        bool checked;
    };
    const Item items[] = {{TopMenu::Game, "New Game", QAccessible::MenuItem, false},
                          {TopMenu::Speed, "Fast", QAccessible::RadioButton, false},
                          {TopMenu::Speed, "Normal", QAccessible::RadioButton, true},
                          {TopMenu::Control, "Sound", QAccessible::CheckBox, true},
                          {TopMenu::Control, "Mouse Control", QAccessible::CheckBox, false},
                          {TopMenu::Help, "Record Solution", QAccessible::CheckBox, false}};
    for (const Item& item : items) {
        QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(window.topMenu(item.menu));
        ASSERT_NE(menu, nullptr);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface* child = menu->child(i);
            // The whole name is compared, so a shortcut mark left in the accessible text would
            // keep the item from being found. A null child is passed over.
            if (child && child->text(QAccessible::Name) == QLatin1String(item.name)) found = child;
        }
        ASSERT_NE(found, nullptr) << item.name;
        EXPECT_EQ(found->role(), item.role) << item.name;
        EXPECT_EQ(found->parent(), menu) << item.name;
        // Plain items have no check state to test, so the false given for "New Game" is never
        // read.
        if (item.role == QAccessible::MenuItem) continue;
        EXPECT_TRUE(found->state().checkable) << item.name;
        // The state is a one-bit integer field; bool() makes both sides the same type.
        EXPECT_EQ(bool(found->state().checked), item.checked) << item.name;
        ASSERT_NE(found->actionInterface(), nullptr);
        EXPECT_TRUE(found->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    }
}

// The test shows neither dialog: the names must be in place once the dialogs are constructed.
TEST_F(Accessibility, TheDialogsFieldsSayWhatTheyAreFor) {
    TnameDlg name;
    TknumDlg chooser;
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
