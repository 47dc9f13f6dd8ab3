// The room editor panel on the offscreen platform: real mouse events on the
// paint box, the palettes, the pattern spin, and Save and Cancel against a
// room file on disk.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "display/picture_store.h"
#include "editor/qt/editor_paint_box.h"
#include "editor/qt/palette_grid.h"
#include "editor/qt/ted_panel.h"
#include "playfield/room_source.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

// The fixture writes a room file with two rooms and opens the panel on the second, passing
// pointers to the file, record, room data and list that it owns itself. editRoom() blocks while
// the panel is open, so each test hands over a function that works the widgets with mouse and key
// events and ends by closing the panel. Afterwards the test compares the room in memory with the
// record it was read from, or reads the file again to see what reached the disk. Pictures are
// plain colours, so one pixel tells object, pattern and empty background apart.
constexpr Pixel kPatternColour = 0xff3366ccu;

// Every sheet black, so whatever is drawn through a mask comes out black;
// every pattern one colour, so erased cells show it.
PictureStore blackPictures() {
    PictureStore pictures;
    for (const PictureInfo& info : pictureTable()) {
        const bool pattern = std::string_view(info.name).substr(0, 4) == "pat_" ||
                             std::string_view(info.name).substr(0, 4) == "Pat_";
        pictures.set(info.name, Surface(info.width, info.height, pattern ? kPatternColour : kBlack));
    }
    return pictures;
}

// Pads to 28 lines of 42 cells with dots, so a test gives only the filled corner. Longer lines are
// cut and further rows ignored.
std::string gridText(const std::vector<std::string>& rows) {
    std::string g;
    for (std::size_t r = 0; r < 28; ++r) {
        std::string line = r < rows.size() ? rows[r] : "";
        line.resize(42, '.');
        g += line + "\n";
    }
    return g;
}

class TedPanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("zem-ted-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        path = (dir / "rooms.dat").string();
        std::vector<RoomSource> rooms;
        std::string message;
        // In the second room L stands at (1, 1), the pot Q at (4, 1), a wall cell at (7, 1) and
        // the target A at (1, 4); the tests below rely on these places.
        ASSERT_TRUE(parseRoomSources("name: First\nbonus: 10\npattern: 0\ngrid:\n" + gridText({"L.A"}) +
                                         "---\nname: Second\nbonus: 20\npattern: 0\nsolution: L*4 J T\ngrid:\n" +
                                         gridText({"L..Q..4", "", "", "A"}),
                                     "t.room", rooms, message))
            << message;
        std::vector<RoomRecord> records(rooms.size());
        for (std::size_t i = 0; i < rooms.size(); ++i) ASSERT_TRUE(makeRoomRecord(rooms[i], records[i], message));
        ASSERT_TRUE(writeRoomFile(path, records));
        ASSERT_TRUE(file.open(path, RoomFile::Mode::ReadWrite));
        fillRoomList(file, list);
        // Fills both `record` and `data`. The panel edits `data`, while `record` keeps the room as
        // read, which is what the Cancel checks compare with.
        readRoomRecord(file, 2, record, data);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the panel on room 2; act does the test's part while it is open.
    int edit(std::function<void(TedPanel&)> act, std::int32_t bonus = 20) {
        testing::ModalAnswerer answerer;
        answerer.then([&](QWidget* modal) {
            auto* p = qobject_cast<TedPanel*>(modal);
            ASSERT_NE(p, nullptr);
            // Focus and key presses depend on an active window, so nothing is sent before that.
            EXPECT_TRUE(QTest::qWaitForWindowActive(p));
            act(*p);
        });
        return panel.editRoom(EditorRoom{&file, &record, &data, &list, 2, bonus});
    }

    static void mouse(QWidget* box, QEvent::Type type, int c, int r, Qt::MouseButtons held) {
        // Cells count from 1 and are 12 pixels wide: column 4 gives x = 3 * 12 + 5 = 41, inside
        // its 36 to 47.
        const QPointF at((c - 1) * 12 + 5, (r - 1) * 12 + 5);
        // As in real Qt events, a move names no button of its own and shows the pressed one only
        // in `held`; a release names the left button with nothing held any more.
        QMouseEvent event(type, at, box->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          held, Qt::NoModifier);
        QApplication::sendEvent(box, &event);
    }

    // A drag over cells of the paint box with the left button.
    static void drag(TedPanel& p, const std::vector<std::pair<int, int>>& cells) {
        mouse(p.pBox, QEvent::MouseButtonPress, cells.front().first, cells.front().second, Qt::LeftButton);
        // The first cell gets a move as well as the press, so a drag over a single cell still
        // sends press, move and release.
        for (const auto& [c, r] : cells) mouse(p.pBox, QEvent::MouseMove, c, r, Qt::LeftButton);
        mouse(p.pBox, QEvent::MouseButtonRelease, cells.back().first, cells.back().second, Qt::NoButton);
    }

    static void clickCell(PaletteGrid* grid, int column, int row) {
        // Palette columns and rows count from 0, unlike the cells of the paint box.
        QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, grid->cellRect(column, row).center());
    }

    // Clicks a button once the current handler has returned, so a box it
    // opens is answered by the next answer.
    static void later(QPushButton* b) { QTimer::singleShot(0, b, &QPushButton::click); }

    RoomRecord stored(int room) const {
        // A second RoomFile reads from disk, so the result does not depend on what the fixture's
        // own `file` holds. Rooms count from 1, records from 0.
        RoomFile again;
        EXPECT_TRUE(again.open(path, RoomFile::Mode::ReadOnly));
        RoomRecord r;
        again.readRecord(room - 1, r);
        return r;
    }

    char at(int c, int r) const { return static_cast<char>(data.gridChar(c, r)); }

    fs::path dir;
    std::string path;
    RoomFile file;
    RoomList list;
    RoomRecordBuffer record;
    RoomData data;
    PictureStore pictures = blackPictures();
    // Built from `pictures`, which therefore has to be declared before it.
    TedPanel panel{pictures};
};

TEST_F(TedPanelTest, OpensWithTheRoomsFieldsAndSaveDisabled) {
    // The checks in the handler would be skipped unnoticed if the panel never opened; this flag
    // shows that they ran.
    bool checked = false;
    edit([&](TedPanel& p) {
        EXPECT_EQ(p.nameEdit->text(), "Second");
        EXPECT_EQ(p.bonusEdit->text(), "20");
        EXPECT_EQ(p.patEdit->text(), "0");
        EXPECT_FALSE(p.saveBtn->isEnabled());
        EXPECT_TRUE(p.cancelBtn->isDefault());
        EXPECT_EQ(p.model().toolPalette(), kObjectPalette) << "the first tool is the snail";
        EXPECT_EQ(p.model().toolIndex(), 0);
        EXPECT_EQ(p.model().occupancy(4, 1), -1);
        // Column 4 starts at pixel 36, so (38, 2) lies inside the pot's top-left cell. The next
        // check takes (240, 100), in the empty cell (21, 9), which is white under pattern 0.
        EXPECT_EQ(p.canvas().surface().pixel(3 * 12 + 2, 2), kBlack) << "the pot is drawn";
        EXPECT_EQ(p.canvas().surface().pixel(20 * 12, 100), kWhite);
        checked = true;
        p.cancelBtn->click();
    });
    EXPECT_TRUE(checked);
}

// The cell under the press decides what the whole stroke does: starting on an empty cell paints
// with the current tool, starting on a filled one erases.
TEST_F(TedPanelTest, DragsPaintWithTheToolAndEraseWholeObjects) {
    const int result = edit([&](TedPanel& p) {
        clickCell(p.monsterGrid, 0, 4);  // pot
        EXPECT_EQ(p.model().toolIndex(), 4);
        // From an empty cell: pots at 10 and 12 of row 10; 11 overlaps.
        drag(p, {{10, 10}, {11, 10}, {12, 10}});
        EXPECT_EQ(at(10, 10), 'Q');
        // A pot is two cells wide: the one at column 10 covers 10 and 11, so the next that fits
        // starts at 12.
        EXPECT_EQ(at(11, 10), '.');
        EXPECT_EQ(at(12, 10), 'Q');
        EXPECT_TRUE(p.saveBtn->isEnabled());
        // The edge: a 2 x 2 object not in column 42 or row 28.
        drag(p, {{42, 5}});
        drag(p, {{5, 28}});
        drag(p, {{41, 27}});
        EXPECT_EQ(at(42, 5), '.');
        EXPECT_EQ(at(5, 28), '.');
        EXPECT_EQ(at(41, 27), 'Q');
        // From a filled cell: the pot's bottom-right cell, then the wall.
        drag(p, {{5, 2}, {6, 2}, {7, 1}});
        // The press was on (5, 2), yet the pot's letter at (4, 1) is gone: touching one cell
        // removes the whole object. The same stroke went on over the empty (6, 2) and took the
        // wall at (7, 1).
        EXPECT_EQ(at(4, 1), '.');
        EXPECT_EQ(at(7, 1), '.');
        EXPECT_EQ(p.model().occupancy(5, 2), 0);
        EXPECT_EQ(p.canvas().surface().pixel(3 * 12 + 2, 2), kWhite) << "erased to the background";
        // The big palette's limit: not in columns 41 and 42.
        clickCell(p.grootGrid, 1, 0);
        // This tool is three cells wide. From column 41 it would reach 43, past the last column,
        // 42; from 40 it just fits. The press on 41 places nothing but still starts a painting
        // stroke.
        drag(p, {{41, 15}, {40, 15}});
        EXPECT_EQ(at(41, 15), '.');
        EXPECT_EQ(at(40, 15), 'T');
        p.cancelBtn->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_EQ(data.bytes, record.roomData().bytes) << "Cancel put the room back";
}

TEST_F(TedPanelTest, PatternSpinWrapsAndEraseShowsThePattern) {
    edit([&](TedPanel& p) {
        p.patSpinDown->click();
        // Patterns run from 0 to 13, so down from 0 wraps to 13 and up from 13 wraps to 0.
        EXPECT_EQ(p.patEdit->text(), "13");
        EXPECT_EQ(data.pattern(), 13);
        // No object covers this pixel, so it shows that a new pattern repaints the background at
        // once.
        EXPECT_EQ(p.canvas().surface().pixel(200, 200), kPatternColour);
        p.patSpinUp->click();
        EXPECT_EQ(p.patEdit->text(), "0");
        p.patSpinUp->click();
        EXPECT_EQ(p.patEdit->text(), "1");
        drag(p, {{1, 1}});  // erases the Zembrilote
        EXPECT_EQ(p.canvas().surface().pixel(13, 13), kPatternColour);
        QTest::keyClick(p.nameEdit, Qt::Key_Return);  // Enter presses Cancel
    });
    EXPECT_EQ(data.bytes, record.roomData().bytes);
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(TedPanelTest, SaveWritesTheRecordInMemoryAndKeepsItsSolution) {
    const int result = edit([&](TedPanel& p) {
        clickCell(p.muurGrid, 0, 9);  // tile 10, the target
        EXPECT_EQ(p.model().toolPalette(), kWallPalette);
        drag(p, {{20, 20}});
        p.bonusEdit->setText("-1");
        p.nameEdit->setText("Tweede");
        // The stored steps do not solve this room: Save asks, and Keep keeps them.
        testing::ModalAnswerer keep;
        // A second answerer is needed because the outer one's handler is still running: click()
        // below does not return until the question box has been closed.
        keep.then([](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), kSolutionBrokenText);
            for (QAbstractButton* b : box->buttons()) {
                // The button is found by its role, so the test does not depend on its label.
                if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
            }
        });
        p.saveBtn->click();
        EXPECT_TRUE(keep.allAnswered());
    });
    EXPECT_EQ(result, QDialog::Accepted);
    const RoomRecord r = stored(2);
    EXPECT_EQ(r.name(), "Tweede");
    EXPECT_EQ(list.names[1], "Tweede");
    // A bonus of -1 is stored in two bytes as 0xffff, hence 255 in both.
    EXPECT_EQ(r.bytes[256 + 18], 255);
    EXPECT_EQ(r.bytes[256 + 19], 255);
    EXPECT_EQ(r.roomData().gridChar(20, 20), 'A');
    EXPECT_EQ(r.roomData().gridChar(4, 1), 'Q');
    // The room was changed by the new target, so its check value must have been brought up to date
    // with the save.
    EXPECT_TRUE(roomCheckMatches(r.roomData()));
    // The stored form of "L*4 J T": the repeat is written out as four times 76, the code of 'L',
    // then 74 for 'J', and T is stored as 32.
    EXPECT_EQ(storedSolutionSteps(r), (std::vector<std::uint8_t>{76, 76, 76, 76, 74, 32}));
    EXPECT_EQ(stored(1).name(), "First");
}

// As a designer met it: Escape did nothing in the Keep/Drop question, and
// there was no way back to editing from it. Escape (and Cancel) goes back to
// the panel, its edits in place, with nothing written and no other box.
TEST_F(TedPanelTest, EscapeInTheSolutionQuestionGoesBackToEditing) {
    const RoomRecord before = stored(2);
    const int result = edit([&](TedPanel& p) {
        clickCell(p.muurGrid, 0, 9);  // tile 10, the target
        drag(p, {{20, 20}});
        testing::ModalAnswerer answers;
        bool asked = false, stillOpen = false;
        std::string otherBox;
        answers.then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            asked = box->text().toStdString() == kSolutionBrokenText;
            QTest::keyClick(box, Qt::Key_Escape);
            if (!box->isVisible()) return;
            stillOpen = true;  // Escape did nothing: Keep, so that the test goes on
            for (QAbstractButton* b : box->buttons()) {
                if (box->buttonRole(b) == QMessageBox::AcceptRole) b->click();
            }
        });
        answers.then([&](QWidget* modal) {  // none should come
            if (auto* box = qobject_cast<QMessageBox*>(modal)) otherBox = box->text().toStdString();
            modal->close();
        });
        p.saveBtn->click();
        EXPECT_TRUE(asked);
        EXPECT_FALSE(stillOpen) << "Escape left the question open";
        EXPECT_EQ(otherBox, "");
        EXPECT_TRUE(p.isVisible()) << "back in the panel";
        EXPECT_EQ(at(20, 20), 'A') << "the edits are still there";
        EXPECT_EQ(stored(2).bytes, before.bytes) << "nothing written";
        if (p.isVisible()) p.cancelBtn->click();
    });
    EXPECT_EQ(result, QDialog::Rejected);
}

TEST_F(TedPanelTest, SaveRefusalsKeepThePanelOpenAndWriteNothing) {
    struct Case {
        const char* what;
        std::function<void(TedPanel&)> edit;
        const char* warning;
    };
    const Case cases[] = {
        {"no Zembrilote", [](TedPanel& p) { drag(p, {{1, 1}}); }, "There should be one Zembrilote in a room"},
        {"two", [](TedPanel& p) {
             clickCell(p.monsterGrid, 0, 2);
             drag(p, {{30, 20}});
         }, "There should be one Zembrilote in a room"},
        {"too many objects", [](TedPanel& p) {
             clickCell(p.monsterGrid, 0, 7);  // spades, 1 x 1
             std::vector<std::pair<int, int>> cells;
             // Fills rows 10 to 12 from the left, 40 cells to a row: the last, i = 99, lands on
             // (20, 12). The first cell, (1, 10), is empty, so the stroke paints.
             for (int i = 0; i < 100; ++i) cells.push_back({1 + i % 40, 10 + i / 40});
             drag(p, cells);
         }, "Too many moving objects"},
        {"bonus", [](TedPanel& p) { p.bonusEdit->setText("lots"); }, "Bonus: \"lots\" is not a whole number"},
    };
    const RoomRecord before = stored(2);
    for (const Case& k : cases) {
        // Every case starts from the room as it was read, whatever the case before did to it.
        data = record.roomData();
        QString shown;
        bool stillOpen = false;
        testing::ModalAnswerer answerer;
        answerer.then([&](QWidget* modal) {
            auto& p = *qobject_cast<TedPanel*>(modal);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&p));
            k.edit(p);
            // Pressed directly, Save would open its warning inside this handler; delayed, the
            // warning goes to the second queued answer.
            later(p.saveBtn);
        });
        answerer.then([&](QWidget* box) {
            shown = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->accept();
            // Waits for the event loop before looking, so that the warning has been dealt with.
            // Cancel then closes the panel, which is what lets editRoom() return; until then
            // `stillOpen` is in scope.
            QTimer::singleShot(0, [&] {
                stillOpen = panel.isVisible();
                panel.cancelBtn->click();
            });
        });
        panel.editRoom(EditorRoom{&file, &record, &data, &list, 2, 20});
        EXPECT_EQ(shown.toStdString(), k.warning) << k.what;
        EXPECT_TRUE(stillOpen) << k.what;
        EXPECT_EQ(stored(2).bytes, before.bytes) << k.what;
    }
}

TEST_F(TedPanelTest, PaletteCellsSayWhatTheyAre) {
    struct Case {
        PaletteGrid* grid;
        int column, row;
        const char* tip;
    };
    panel.show();
    panel.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&panel));
    const Case cases[] = {{panel.monsterGrid, 0, 4, "pot (pot of gold)"},
                          {panel.grootGrid, 1, 0, "yzer3x3 (big iron block)"},
                          {panel.muurGrid, 0, 9, "The target (tile 10)"},
                          {panel.muurGrid, 0, 0, "Wall: breaks in an explosion (tile 1)"},
                          {panel.muurGrid, 0, 8, "Wall: never breaks (tile 9)"},
                          {panel.muurGrid, 1, 22, "Decoration: drawn, but free to every mover (tile 47)"}};
    for (const Case& k : cases) {
        const QPoint at = k.grid->cellRect(k.column, k.row).center();
        QHelpEvent help(QEvent::ToolTip, at, k.grid->mapToGlobal(at));
        QApplication::sendEvent(k.grid, &help);
        EXPECT_EQ(QToolTip::text().toStdString(), k.tip);
        // To a screen reader the palette is a list of its cells, named alike,
        // and a click makes that item the selected and focused one.
        QAccessibleInterface* list = QAccessible::queryAccessibleInterface(k.grid);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->role(), QAccessible::List);
        EXPECT_EQ(list->childCount(), k.grid->columnCount() * k.grid->rowCount());
        QAccessibleInterface* item = list->child(k.column * k.grid->rowCount() + k.row);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->role(), QAccessible::ListItem);
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), k.tip);
        EXPECT_EQ(item->parent(), list);
        EXPECT_EQ(list->indexOfChild(item), k.column * k.grid->rowCount() + k.row);
        QTest::mouseClick(k.grid, Qt::LeftButton, {}, at);
        EXPECT_TRUE(item->state().selected) << k.tip;
        EXPECT_TRUE(item->state().focused) << k.tip;
        EXPECT_EQ(list->focusChild(), item) << k.tip;
        EXPECT_FALSE(list->child(0 == k.column * k.grid->rowCount() + k.row ? 1 : 0)->state().selected) << k.tip;
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(panel.muurGrid)->child(47)->text(QAccessible::Name), "Empty");
    QToolTip::hideText();
    panel.hide();
}

// The room by keyboard alone: a palette's Space takes its tool to the room,
// the arrows move a cursor whose cell a screen reader hears, Space paints
// it (or erases the object there), and the palette keeps its tool.
TEST_F(TedPanelTest, TheRoomIsEditedFromTheKeyboardWithItsCellSaid) {
    edit([&](TedPanel& p) {
        p.monsterGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(p.monsterGrid, Qt::Key_Down);  // rots
        QTest::keyClick(p.monsterGrid, Qt::Key_Space);
        ASSERT_TRUE(p.pBox->hasFocus());
        EXPECT_TRUE(p.monsterGrid->hasCurrentCell()) << "the palette keeps its tool";
        EXPECT_EQ(p.monsterGrid->currentRow(), 1);
        QAccessibleInterface* room = QAccessible::queryAccessibleInterface(p.pBox);
        ASSERT_NE(room, nullptr);
        ASSERT_EQ(room->childCount(), 1);
        QAccessibleInterface* cell = room->focusChild();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->role(), QAccessible::Cell);
        struct Step {
            Qt::Key key;
            const char* said;
            char grid;  // the room's character at the cursor afterwards
        };
        const Step steps[] = {
            {Qt::Key_Up, "Column 1, row 1: hopman (the Zembrilote)", 'L'},  // the border stops the cursor
            {Qt::Key_Right, "Column 2, row 1: part of an object", '.'},      // the rest of its 2 x 2
            {Qt::Key_Down, "Column 2, row 2: part of an object", '.'},
            {Qt::Key_Down, "Column 2, row 3: empty", '.'},
            {Qt::Key_Space, "Column 2, row 3: rots (rock)", 'R'},
            {Qt::Key_Space, "Column 2, row 3: empty", '.'},  // on an object: erased
            {Qt::Key_Right, "Column 3, row 3: empty", '.'},
            {Qt::Key_Right, "Column 4, row 3: empty", '.'},
            {Qt::Key_Up, "Column 4, row 2: part of an object", '.'},  // the pot's lower row
            {Qt::Key_Up, "Column 4, row 1: pot (pot of gold)", 'Q'},
        };
        for (const Step& s : steps) {
            QTest::keyClick(p.pBox, s.key);
            EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), s.said);
            EXPECT_EQ(data.gridChar(p.pBox->cursorColumn(), p.pBox->cursorRow()), s.grid) << s.said;
        }
        EXPECT_EQ(p.monsterGrid->currentRow(), 1);
        p.cancelBtn->click();
    });
}

TEST_F(TedPanelTest, TheFieldsAndPatternArrowsWorkFromTheKeyboardAndSayWhatTheyAre) {
    edit([&](TedPanel& p) {
        // Tab from the bonus runs through both arrows to Clear; Space presses each.
        p.bonusEdit->setFocus(Qt::TabFocusReason);
        // In tab order, with the pattern starting at 0: Space on the first arrow gives 1, on the
        // second 0 again.
        const struct {
            QWidget* focused;
            const char* pattern;  // after Space there ("" for no press)
        } steps[] = {{p.patSpinUp, "1"}, {p.patSpinDown, "0"}, {p.clearBtn, ""}};
        for (const auto& step : steps) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            // ASSERT stops here, since the Space below is meant for this widget and would say
            // nothing if the focus were elsewhere.
            ASSERT_EQ(QApplication::focusWidget(), step.focused) << step.pattern;
            if (step.pattern[0] == '\0') continue;
            QTest::keyClick(step.focused, Qt::Key_Space);
            EXPECT_EQ(p.patEdit->text(), step.pattern);
        }
        // Each field is named by its label, each arrow by what it does.
        const struct {
            QWidget* widget;
            const char* name;
        } named[] = {{p.nameEdit, "Room Name"},
                     {p.bonusEdit, "Bonus"},
                     {p.patSpinUp, "Next background"},
                     {p.patSpinDown, "Previous background"}};
        for (const auto& n : named) {
            // This is the name a screen reader would announce. The arrows are checked too, as they
            // have no text label beside them to name them.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(n.widget);
            ASSERT_NE(a, nullptr) << n.name;
            EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(n.name));
        }
        // Escape closes the panel even with the focus on a button other than Cancel, and so lets
        // editRoom() return.
        QTest::keyClick(p.clearBtn, Qt::Key_Escape);
    });
    EXPECT_FALSE(panel.isVisible());
}


}  // namespace
}  // namespace zem

