// The room editor inside the running game: Edit Room on the first room, the
// room drawn from scratch with real mouse events, saved, then played and
// solved, and the saved record read back by the room tool.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/qt/qt_asset_source.h"
#include "editor/qt/editor_paint_box.h"
#include "editor/qt/palette_grid.h"
#include "editor/qt/ted_panel.h"
#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "shell/qt/game_program.h"
#include "tests/ui/game_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

// Seventeen rooms with nothing to do but a Zembrilote (room 17 without a
// solution, so there is no demo).
bool writeRooms(const std::string& path) {
    std::string grid = "L" + std::string(41, '.') + "\n";
    for (int r = 1; r < 28; ++r) grid += std::string(42, '.') + "\n";
    std::string text;
    for (int n = 1; n <= 17; ++n) {
        if (n > 1) text += "---\n";
        text += "name: Empty " + std::to_string(n) + "\nbonus: 100\npattern: 0\ngrid:\n" + grid;
    }
    std::vector<RoomSource> rooms;
    std::string message;
    if (!parseRoomSources(text, "rooms", rooms, message)) return false;
    std::vector<RoomRecord> records(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!makeRoomRecord(rooms[i], records[i], message)) return false;
    }
    return writeRoomFile(path, records);
}

void mouse(QWidget* box, QEvent::Type type, int c, int r, Qt::MouseButtons held) {
    const QPointF at((c - 1) * 12 + 5, (r - 1) * 12 + 5);
    QMouseEvent event(type, at, box->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(box, &event);
}

// A straight drag from (c0, r0) to (c1, r1), cell by cell.
void line(TedPanel& p, int c0, int r0, int c1, int r1) {
    mouse(p.pBox, QEvent::MouseButtonPress, c0, r0, Qt::LeftButton);
    for (int c = c0, r = r0;; c += c1 > c0 ? 1 : 0, r += r1 > r0 ? 1 : 0) {
        mouse(p.pBox, QEvent::MouseMove, c, r, Qt::LeftButton);
        if (c == c1 && r == r1) break;
    }
    mouse(p.pBox, QEvent::MouseButtonRelease, c1, r1, Qt::NoButton);
}

void wallTool(TedPanel& p, int index) {
    QTest::mouseClick(p.muurGrid, Qt::LeftButton, Qt::NoModifier, p.muurGrid->cellRect(index / 24, index % 24).center());
}

void objectTool(TedPanel& p, int index) {
    QTest::mouseClick(p.monsterGrid, Qt::LeftButton, Qt::NoModifier, p.monsterGrid->cellRect(0, index).center());
}

// The walk-right room: a walled room, a ledge, the pot to push off it and
// the target below where it falls.
void drawRoom(TedPanel& p) {
    p.clearBtn->click();
    wallTool(p, 3);  // "4"
    line(p, 1, 1, 42, 1);
    line(p, 1, 2, 1, 27);
    line(p, 42, 2, 42, 27);
    line(p, 1, 28, 20, 28);
    line(p, 22, 28, 42, 28);
    wallTool(p, 4);  // "5"
    line(p, 2, 20, 20, 20);
    wallTool(p, 9);  // the target
    line(p, 21, 28, 21, 28);
    objectTool(p, 2);  // the Zembrilote
    line(p, 5, 18, 5, 18);
    objectTool(p, 4);  // a pot
    line(p, 9, 18, 9, 18);
    p.nameEdit->setText("Drawn room");
    p.bonusEdit->setText("250");
}

std::string runTool(const std::string& args) {
    const std::string command = std::string(ZEMBRILOTE_BUILD_DIR) + "/tools/zembrilote-rooms " + args;
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
        ::pclose(pipe);
    }
    return out;
}

class EditorInTheGame : public testing::GameFolder {
protected:
    void SetUp() override {
        GameFolder::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(writeRooms("ROOMS.DAT"));
    }
};

TEST_F(EditorInTheGame, DrawSaveAndPlayARoom) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    QWidget* picture = program.window().pictureView();
    const GameState& game = program.world().game;
    auto title = [&] { return program.window().windowTitle().toStdString(); };

    testing::ModalAnswerer answerer;
    acceptDialogs(answerer, 1);  // "No Solution Available" for the demo
    bool drawn = false;
    answerer.then([&](QWidget* modal) {
        auto* panel = qobject_cast<TedPanel*>(modal);
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
        drawRoom(*panel);
        drawn = true;
        QTimer::singleShot(0, panel->saveBtn, &QPushButton::click);
    });
    acceptDialogs(answerer, 4);  // the top-score check at the end

    QTimer timer;
    int stage = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (stage == 0 && title() == "Empty 1 (bonus 100)") {
            stage = 1;
            program.window().item(MenuItem::EditRoom)->trigger();
        } else if (stage == 1 && title() == "Drawn room (bonus 250)") {
            stage = 2;
            program.window().activateWindow();  // back from the panel
            program.window().item(MenuItem::VeryFast)->trigger();
        } else if (stage == 2 && game.stepDelay == 10) {
            stage = 3;
            QTest::keyPress(picture, Qt::Key_Right);
        } else if (stage == 3 && title() == "Empty 2 (bonus 100)") {
            stage = 4;
            QTest::keyRelease(picture, Qt::Key_Right);
            program.window().item(MenuItem::Quit)->trigger();
        }
    });
    timer.start(10);
    program.run();

    EXPECT_TRUE(drawn);
    EXPECT_EQ(stage, 4) << title();
    EXPECT_EQ(game.completedRooms[0], 1);
    EXPECT_EQ(game.score, 250);

    const std::string file = path("ROOMS.DAT");
    const std::string list = runTool("list " + file);
    EXPECT_NE(list.find("1 \"Drawn room\" bonus=250 pattern=0 objects=2 steps=0 check=ok"), std::string::npos) << list;
    EXPECT_NE(list.find("2 \"Empty 2\""), std::string::npos) << list;
    const std::string check = runTool("check " + file);  // the untouched rooms have no target
    EXPECT_EQ(check.find("room 1 "), std::string::npos) << check;
    EXPECT_NE(check.find("room 2 \"Empty 2\": has no target"), std::string::npos) << check;
}

// Test in the panel plays the room as drawn, in the game window; a solve or
// Escape comes back to the panel with its fields and undo history, and
// nothing is written or credited.
TEST_F(EditorInTheGame, TestPlaysTheRoomAsDrawnAndComesBack) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    QWidget* picture = program.window().pictureView();
    const GameState& game = program.world().game;
    auto title = [&] { return program.window().windowTitle().toStdString(); };
    const RoomData& inMemory = program.runtime().roomData();
    const std::string before = runTool("list " + path("ROOMS.DAT"));

    testing::ModalAnswerer answerer;
    acceptDialogs(answerer, 1);  // "No Solution Available" for the demo
    int panels = 0;
    bool undoKept = false;
    answerer.then([&](QWidget* modal) {  // first opening: draw, undo and redo the pot, Test
        auto* panel = qobject_cast<TedPanel*>(modal);
        ASSERT_NE(panel, nullptr);
        ++panels;
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel)) << "shortcuts need the panel active";
        drawRoom(*panel);  // its last edits: the pot, the name, the bonus
        for (int k = 0; k < 3; ++k) QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(inMemory.gridChar(9, 18), '.') << "Ctrl+Z took the bonus, the name and the pot back";
        EXPECT_EQ(panel->nameEdit->text().toStdString(), "Empty 1");
        QTest::keyClick(panel, Qt::Key_Y, Qt::ControlModifier);
        QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(panel, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(inMemory.gridChar(9, 18), 'Q') << "Ctrl+Y and Ctrl+Shift+Z put them there again";
        EXPECT_EQ(panel->nameEdit->text().toStdString(), "Drawn room");
        EXPECT_EQ(panel->bonusEdit->text().toStdString(), "250");
        QTimer::singleShot(0, panel->testBtn, &QPushButton::click);
    });
    answerer.then([&](QWidget* modal) {  // back after the solve: Test again
        auto* panel = qobject_cast<TedPanel*>(modal);
        ASSERT_NE(panel, nullptr) << modal->metaObject()->className();
        ++panels;
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        EXPECT_EQ(panel->nameEdit->text().toStdString(), "Drawn room");
        EXPECT_EQ(inMemory.gridChar(9, 18), 'Q');
        QTimer::singleShot(0, panel->testBtn, &QPushButton::click);
    });
    answerer.then([&](QWidget* modal) {  // back after Escape in the first wait: Test again
        auto* panel = qobject_cast<TedPanel*>(modal);
        ASSERT_NE(panel, nullptr);
        ++panels;
        QTimer::singleShot(0, panel->testBtn, &QPushButton::click);
    });
    answerer.then([&](QWidget* modal) {  // back after Escape during play: undo still works, then Cancel
        auto* panel = qobject_cast<TedPanel*>(modal);
        ASSERT_NE(panel, nullptr);
        ++panels;
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel)) << "shortcuts need the panel active";
        undoKept = panel->model().canUndo();
        QTest::keyClick(panel, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(panel->bonusEdit->text().toStdString(), "100") << "the last edit before Test was the bonus";
        EXPECT_EQ(inMemory.gridChar(9, 18), 'Q');
        QTimer::singleShot(0, panel->cancelBtn, &QPushButton::click);
    });
    acceptDialogs(answerer, 4);  // the top-score check at the end

    QTimer timer;
    int stage = 0;
    int tests = 0;
    int ticks = 0;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (stage == 0 && title() == "Empty 1 (bonus 100)") {
            stage = 1;
            // Outside this timer's own call: the editor and its tests run a
            // while, and a timer does not fire again inside its handler.
            QTimer::singleShot(0, program.window().item(MenuItem::EditRoom), &QAction::trigger);
        } else if (stage == 1 && game.testPlay) {
            ++tests;
            // The first test is played to the solve, the second left with
            // Escape before its first key, the third with Escape during play,
            // which must not merely pause it.
            if (tests == 3) {
                QTest::keyClick(picture, Qt::Key_Left);
                ticks = 0;
                stage = 5;
            } else {
                stage = 2;
                QTest::keyPress(picture, tests == 1 ? Qt::Key_Right : Qt::Key_Escape);
            }
        } else if (stage == 5 && ++ticks == 20) {
            stage = 2;
            ticks = 0;
            QTest::keyPress(picture, Qt::Key_Escape);
        } else if (stage == 2 && tests == 3 && game.testPlay && ++ticks == 100) {
            ADD_FAILURE() << "Escape during play only paused the test";
            QTest::keyRelease(picture, Qt::Key_Escape);
            QTest::keyClick(picture, Qt::Key_Escape);
        } else if (stage == 2 && !game.testPlay) {
            QTest::keyRelease(picture, tests == 1 ? Qt::Key_Right : Qt::Key_Escape);
            stage = tests < 3 ? 1 : 3;
        } else if (stage == 3 && panels == 4 && title() == "Empty 1 (bonus 100)") {
            stage = 4;
            program.window().item(MenuItem::Quit)->trigger();
        }
    });
    timer.start(10);
    program.run();

    EXPECT_EQ(stage, 4) << title();
    EXPECT_EQ(panels, 4);
    EXPECT_EQ(tests, 3);
    EXPECT_TRUE(undoKept);
    EXPECT_EQ(game.score, 0) << "a test is not credited";
    EXPECT_EQ(game.completedRooms[0], 0);
    EXPECT_EQ(runTool("list " + path("ROOMS.DAT")), before) << "nothing written";
}

}  // namespace
}  // namespace zem
