// The whole game on the offscreen platform with real key events: the title
// pause, the demo ended by a key, a room of a small fixture file solved by
// holding a key, the credit and the caption of the next room, and Quit.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "assets/qt/qt_asset_source.h"
#include "display/hint_overlay.h"
#include "display/scaled_copy.h"
#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "shell/menu_items.h"
#include "shell/qt/game_program.h"
#include "world/speed_delay.h"
#include "tests/ui/game_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

// Seventeen copies of one room: walk right and the pot drops onto the target.
// Room 17 holds a solution for the demo.
std::string fixtureSource() {
    std::string grid;
    const char* rows[] = {
        "444444444444444444444444444444444444444444", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4...L...Q................................4",
        "4........................................4", "45555555555555555555.....................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4........................................4", "4........................................4",
        "4............................###########.4", "44444444444444444444A444444444444444444444",
    };
    for (const char* row : rows) grid += std::string(row) + "\n";
    std::string text;
    for (int n = 1; n <= 17; ++n) {
        if (n > 1) text += "---\n";
        text += "name: Over the edge " + std::to_string(n) + "\nbonus: 100\npattern: 0\n";
        if (n == 17) text += "solution: N*30 H*40\n";
        text += "grid:\n" + grid;
    }
    return text;
}

bool writeFixture(const std::string& path) {
    std::vector<RoomSource> rooms;
    std::string message;
    if (!parseRoomSources(fixtureSource(), "fixture", rooms, message)) {
        ADD_FAILURE() << message;
        return false;
    }
    std::vector<RoomRecord> records(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!makeRoomRecord(rooms[i], records[i], message)) {
            ADD_FAILURE() << message;
            return false;
        }
    }
    return writeRoomFile(path, records, &message);
}

// Steps of a script, each run once its condition holds; polled every 10 ms
// while the game's own loops pump the events. A step whose condition does
// not come within its deadline fails the test, naming the step, and ends the
// game (the open dialog closed, then the window), so a stalled script says
// where it stalled instead of running into ctest's timeout.
class Script {
public:
    static constexpr qint64 kDeadlineMs = 15000;
    explicit Script(QWidget* gameWindow) : window(gameWindow) {}
    void add(std::function<bool()> when, std::function<void()> then, qint64 deadlineMs = kDeadlineMs) {
        steps_.push_back({std::move(when), std::move(then), deadlineMs});
    }
    void start() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
        sinceLast_.start();
        timer_.start(10);
    }
    std::size_t done() const { return next_; }
    std::vector<std::string> titles;

private:
    struct Step {
        std::function<bool()> when;
        std::function<void()> then;
        qint64 deadlineMs;
    };
    void tick() {
        if (window) {
            const std::string title = window->windowTitle().toStdString();
            if (titles.empty() || titles.back() != title) titles.push_back(title);
        }
        if (stalled_ || next_ >= steps_.size()) return;
        if (steps_[next_].when()) {
            steps_[next_++].then();
            sinceLast_.restart();
            return;
        }
        if (sinceLast_.elapsed() <= steps_[next_].deadlineMs) return;
        std::string seen;
        for (const std::string& t : titles) seen += " \"" + t + "\"";
        ADD_FAILURE() << "script step " << next_ + 1 << " of " << steps_.size() << " did not come within "
                      << steps_[next_].deadlineMs << " ms; titles seen:" << seen;
        stalled_ = true;  // nothing more runs; done() tells where it stalled
        if (QWidget* modal = QApplication::activeModalWidget()) modal->close();
        if (window) QTimer::singleShot(100, window, [w = window] { w->close(); });
    }
    QTimer timer_;
    QElapsedTimer sinceLast_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
    bool stalled_ = false;
    QWidget* window;
};

// Each test runs the game in a fresh folder holding the fixture ROOMS.DAT.
class GameWindow : public testing::GameFolder {
protected:
    void SetUp() override {
        GameFolder::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(writeFixture("ROOMS.DAT"));
    }
};

TEST_F(GameWindow, TitleDemoRoomSolvedByKeysAndQuit) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    QWidget* picture = program.window().pictureView();
    const GameState& game = program.world().game;
    auto title = [&] { return program.window().windowTitle().toStdString(); };

    // The top-score check at the end asks for a name and shows the table.
    testing::ModalAnswerer answerer;
    acceptDialogs(answerer, 4);

    Script script(&program.window());
    QElapsedTimer clock;
    clock.start();
    qint64 demoAt = 0;
    script.add([&] { return title() == "DEMO MODE: press mouse or key to start game"; },
               [&] { demoAt = clock.elapsed(); });
    // Let the demo run a few steps, then end it with a key.
    script.add([&] { return clock.elapsed() > demoAt + 300; }, [&] { QTest::keyClick(picture, Qt::Key_X); });
    script.add([&] { return title() == "Over the edge 1 (bonus 100)"; },
               [&] { QTest::keyClick(picture, Qt::Key_F1); });  // Very Fast, from the menu's shortcut
    script.add([&] { return game.stepDelay == 10; }, [&] { QTest::keyPress(picture, Qt::Key_Right); });
    script.add([&] { return title() == "Over the edge 2 (bonus 100)"; }, [&] {
        QTest::keyRelease(picture, Qt::Key_Right);
        program.window().item(MenuItem::Quit)->trigger();
    });
    script.start();

    program.run();  // returns after Quit

    EXPECT_EQ(script.done(), 5u) << "titles seen: " << script.titles.size();
    EXPECT_GE(demoAt, 1900);  // the title stayed two seconds
    EXPECT_TRUE(game.quitRequested);
    EXPECT_EQ(game.outcome, kOutcomeQuit);
    EXPECT_EQ(game.completedRooms[0], 1);
    EXPECT_EQ(game.completedRooms[16], 0);  // the demo is not credited
    EXPECT_EQ(game.score, 100);
    EXPECT_EQ(game.stepDelay, 10);
    ASSERT_FALSE(script.titles.empty());
    EXPECT_EQ(script.titles.front(), "zembrilote");
}

// As a player met it: Left pressed with the Game menu open resumed the room
// behind the menu, and stayed held after the menu closed, so "l" walked left.
TEST_F(GameWindow, AKeyWhileTheMenuIsOpenNeitherResumesTheRoomNorStaysHeld) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    TZembrilote& window = program.window();
    QWidget* picture = window.pictureView();
    const World& world = program.world();
    auto title = [&] { return window.windowTitle().toStdString(); };
    auto column = [&] { return world.objects[world.objects.playerIndex()].column; };
    testing::ModalAnswerer answerer;  // the top-score check at the end
    acceptDialogs(answerer, 4);

    Script script(&program.window());
    QElapsedTimer clock;
    clock.start();
    qint64 at = 0;
    int before = 0;
    int behindMenu = 0;
    bool openAfterWait = false;
    auto after = [&](qint64 ms) { return [&, ms] { return clock.elapsed() > at + ms; }; };
    auto mark = [&] { at = clock.elapsed(); };
    script.add([&] { return title() == "DEMO MODE: press mouse or key to start game"; },
               [&] { QTest::keyClick(picture, Qt::Key_X); });
    script.add([&] { return title() == "Over the edge 1 (bonus 100)"; }, [&] {
        QTest::keyClick(picture, Qt::Key_X);  // play begins
        mark();
    });
    script.add(after(300), [&] {
        QMenuBar* bar = window.menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          bar->actionGeometry(window.topMenu(TopMenu::Game)->menuAction()).center());
        before = column();
    });
    script.add([] { return QApplication::activePopupWidget() != nullptr; }, [&] {
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Left);
        mark();
    });
    script.add(after(1500), [&] {
        behindMenu = column();
        openAfterWait = QApplication::activePopupWidget() != nullptr;
        if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
        QTest::keyClick(window.menuBar(), Qt::Key_Escape);
        mark();
    });
    for (int i = 0; i < 3; ++i) {
        script.add(after(300), [&] {
            QTest::keyClick(picture, Qt::Key_L);
            mark();
        });
    }
    script.add(after(400), [&] { window.item(MenuItem::Quit)->trigger(); });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 9u) << "titles seen: " << script.titles.size();
    EXPECT_TRUE(openAfterWait);
    EXPECT_EQ(behindMenu, before) << "the room went on behind the open menu";
    // The first "l" resumes, the next two walk right.
    EXPECT_EQ(column(), before + 2);
    EXPECT_EQ(program.world().game.completedRooms[0], 0);
}

// Backspace and Control > Rewind in the running game: off before the first
// key, on in play; held, the Zembrilote walks back; released, play goes on
// for 50 points; the menu item takes back one second.
TEST_F(GameWindow, BackspaceAndTheRewindItemTakeThePlayBack) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    TZembrilote& window = program.window();
    QWidget* picture = window.pictureView();
    World& world = program.world();
    auto title = [&] { return window.windowTitle().toStdString(); };
    auto column = [&] { return world.objects[world.objects.playerIndex()].column; };
    testing::ModalAnswerer answerer;  // the top-score check at the end
    acceptDialogs(answerer, 4);

    Script script(&program.window());
    int start = 0, walked = 0, rewound = 0, afterMenu = 0;
    std::int32_t scoreAfterKey = -1, scoreAfterMenu = -1;
    bool onWaiting = true, onPlaying = false;
    script.add([&] { return title() == "DEMO MODE: press mouse or key to start game"; },
               [&] { QTest::keyClick(picture, Qt::Key_X); });
    script.add([&] { return title() == "Over the edge 1 (bonus 100)"; }, [&] {
        onWaiting = window.item(MenuItem::Rewind)->isEnabled();
        QTest::keyClick(picture, Qt::Key_Backspace);  // does not start the room
        world.game.score = 300;
        start = column();
    });
    script.add([&] { return true; }, [&] { QTest::keyPress(picture, Qt::Key_Right); });  // play begins
    script.add([&] { return column() >= start + 5; }, [&] {
        QTest::keyRelease(picture, Qt::Key_Right);
        onPlaying = window.item(MenuItem::Rewind)->isEnabled();
    });
    script.add([&] { return world.objects[world.objects.playerIndex()].atCellBoundary(); }, [&] {
        walked = column();
        QTest::keyPress(picture, Qt::Key_Backspace);
    });
    script.add([&] { return column() <= start + 2; }, [&] {
        QTest::keyRelease(picture, Qt::Key_Backspace);
        rewound = column();
    });
    script.add([&] { return world.game.score != 300; }, [&] {
        scoreAfterKey = world.game.score;
        QTest::keyPress(picture, Qt::Key_Right);
    });
    script.add([&] { return column() >= start + 6; }, [&] {
        QTest::keyRelease(picture, Qt::Key_Right);
        window.item(MenuItem::Rewind)->trigger();  // a second back: twenty steps, six cells and more
    });
    script.add([&] { return world.game.score != scoreAfterKey; }, [&] {
        scoreAfterMenu = world.game.score;
        afterMenu = column();
        window.item(MenuItem::Quit)->trigger();
    });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 9u) << "titles seen: " << script.titles.size();
    EXPECT_FALSE(onWaiting);
    EXPECT_TRUE(onPlaying);
    EXPECT_EQ(walked, start + 5);
    EXPECT_LE(rewound, start + 2);
    EXPECT_EQ(scoreAfterKey, 250);
    EXPECT_EQ(scoreAfterMenu, 200);
    EXPECT_LE(afterMenu, start + 2) << "back past where the second walk began";
    EXPECT_EQ(world.game.completedRooms[0], 0);
}

// As a player met it: with Right held, another window taking the focus,
// and Ctrl+H (the help, a window of its own), left the room running behind
// them, and About (Ctrl+I) and Top Score (Ctrl+T) left it running after
// they closed. Each pauses it (the Zembrilote blinks, nothing moves); a
// plain key goes on.
TEST_F(GameWindow, AnotherWindowTheHelpAboutAndTopScorePauseTheRoomWhileAKeyIsHeld) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    TZembrilote& window = program.window();
    QWidget* picture = window.pictureView();
    const World& world = program.world();
    auto title = [&] { return window.windowTitle().toStdString(); };
    auto column = [&] { return world.objects[world.objects.playerIndex()].column; };
    testing::ModalAnswerer answerer;  // Top Score, then the top-score check at the end
    acceptDialogs(answerer, 5);
    QWidget other;
    other.setWindowTitle("another window");
    other.resize(200, 100);
    QDialog* help = window.findChild<QDialog*>("helpViewer");
    ASSERT_NE(help, nullptr);

    Script script(&window);
    QElapsedTimer clock;
    clock.start();
    qint64 at = 0;
    auto after = [&](qint64 ms) { return [&, ms] { return clock.elapsed() > at + ms; }; };
    auto mark = [&] { at = clock.elapsed(); };
    struct Phase {
        const char* what;
        int from = 0, to = 0;
        bool paused = false;
    };
    Phase phases[] = {{"another window"}, {"the help"}, {"About"}, {"Top Score"}};
    int start = 0;
    bool otherActive = false, helpShown = false;
    // Walks on with Right pressed afresh until a cell further, then does what
    // covers the room, and after a while looks whether the room stood still.
    auto phase = [&](Phase& p, std::function<void()> cover, std::function<void()> uncover) {
        script.add([&] { return window.isActiveWindow(); }, [&] {
            QTest::keyPress(picture, Qt::Key_Right);  // plays on, walking
            p.from = column();
        });
        script.add([&] { return column() >= p.from + 1; }, [&, cover] {
            cover();
            mark();
        });
        script.add(after(400), [&] {
            p.from = column();
            mark();
        });
        script.add(after(1000), [&, uncover] {
            p.to = column();
            p.paused = window.klokje().isActive();  // the Zembrilote blinks: the room waits
            uncover();
        });
    };
    script.add([&] { return title() == "DEMO MODE: press mouse or key to start game"; },
               [&] { QTest::keyClick(picture, Qt::Key_X); });
    script.add([&] { return title() == "Over the edge 1 (bonus 100)"; }, [&] { start = column(); });
    phase(
        phases[0],
        [&] {
            other.show();
            other.activateWindow();
        },
        [&] {
            otherActive = QApplication::activeWindow() == &other;
            other.hide();
            window.activateWindow();
        });
    phase(
        phases[1], [&] { QTest::keyClick(picture, Qt::Key_H, Qt::ControlModifier); },
        [&] {
            helpShown = help->isVisible();
            help->hide();
            window.activateWindow();
        });
    // About waits for a key over the title: the shortcut is sent from a timer
    // of its own, and X, sent a little later, ends the title.
    phase(
        phases[2],
        [&] {
            QTimer::singleShot(0, [picture] { QTest::keyClick(picture, Qt::Key_I, Qt::ControlModifier); });
            QTimer::singleShot(200, [picture] { QTest::keyClick(picture, Qt::Key_X); });
        },
        [] {});
    // Top Score is a modal box, which the answerer closes at once.
    phase(
        phases[3],
        [&] { QTimer::singleShot(0, [picture] { QTest::keyClick(picture, Qt::Key_T, Qt::ControlModifier); }); },
        [&] { window.item(MenuItem::Quit)->trigger(); });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 2u + 4u * 4u) << "titles seen: " << script.titles.size();
    EXPECT_TRUE(otherActive);
    EXPECT_TRUE(helpShown);
    for (const Phase& p : phases) {
        EXPECT_EQ(p.to, p.from) << p.what;
        EXPECT_TRUE(p.paused) << "the room ran on behind or after " << p.what;
    }
    EXPECT_GT(phases[3].to, start + 3);
    EXPECT_EQ(world.game.completedRooms[0], 0);
}

// The menu as the running game wires it, item by item against the table:
// the check marks at start (the Speed mark on the speed the game runs at),
// nothing usable during the demo, every item with a handler usable while a
// room waits (Rewind only once it plays, Save only before), Record Solution
// from its own item locking what the table locks, and all back afterwards.
TEST_F(GameWindow, TheMenuIsWiredAsItsTableSays) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    TZembrilote& window = program.window();
    QWidget* picture = window.pictureView();
    const GameState& game = program.world().game;
    auto title = [&] { return window.windowTitle().toStdString(); };
    testing::ModalAnswerer answerer;
    // The top-score checks of the two games, and No to storing the recording.
    int asked = 0;
    for (int i = 0; i < 8; ++i) answerer.then([&asked](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->button(QMessageBox::No)) {
            ++asked;
            box->button(QMessageBox::No)->click();
        } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
            dialog->accept();
        }
    });

    for (const MenuItemRow& row : kMenuItems) {
        const bool speedMark = row.speed != 0 && speedDelay(row.speed) == game.stepDelay;
        EXPECT_EQ(window.menuChecked(row.id), row.checkedAtStart || speedMark) << row.name;
        EXPECT_EQ(window.item(row.id)->isCheckable(), row.checkable) << row.name;
        EXPECT_EQ(window.item(row.id)->objectName(), row.name);
    }
    EXPECT_EQ(game.stepDelay, 50);

    // What can be chosen, item by item, in each phase of the script.
    using Usable = std::vector<bool>;
    auto usableNow = [&] {
        Usable now;
        for (const MenuItemRow& row : kMenuItems) now.push_back(window.usable(row.id));
        return now;
    };
    // A Zoom item whose window this screen cannot hold is not offered at all.
    auto expected = [&window](RoomPhase phase, bool recording) {
        Usable want;
        for (const MenuItemRow& row : kMenuItems) {
            const bool locked = recording && (row.groups & kLockedWhileRecording) != 0;
            const bool offered = window.item(row.id)->isVisible();
            want.push_back(offered && !locked && (row.phase == RoomPhase::Any || row.phase == phase));
        }
        return want;
    };
    Usable inDemo, inSecondDemo, waiting, recordingWaiting, recordingPlaying, afterRecording, playing;
    bool recordMark = false;
    Script script(&program.window());
    const std::string demo = "DEMO MODE: press mouse or key to start game";
    const std::string room1 = "Over the edge 1 (bonus 100)";
    script.add([&] { return title() == demo; }, [&] {
        inDemo = usableNow();
        QTest::keyClick(picture, Qt::Key_X);
    });
    // A new game opens with the demo again.
    script.add([&] { return title() == room1; }, [&] { window.item(MenuItem::NewGame)->trigger(); });
    QElapsedTimer clock;
    script.add([&] { return title() == demo; }, [&] {
        inSecondDemo = usableNow();
        clock.start();
    });
    script.add([&] { return clock.elapsed() > 300; }, [&] { QTest::keyClick(picture, Qt::Key_X); });
    script.add([&] { return title() == room1; }, [&] {
        waiting = usableNow();
        window.item(MenuItem::RecordSolution)->trigger();
    });
    script.add([&] { return window.menuChecked(MenuItem::RecordSolution) && !game.stopRoom; }, [&] {
        recordMark = true;
        recordingWaiting = usableNow();
        QTest::keyClick(picture, Qt::Key_X);  // play begins
    });
    script.add([&] { return window.usable(MenuItem::Rewind); }, [&] {
        recordingPlaying = usableNow();
        window.item(MenuItem::RecordSolution)->trigger();  // off again: answered No
    });
    script.add([&] { return !window.menuChecked(MenuItem::RecordSolution) && asked == 1; },
               [&] { afterRecording = usableNow(); });
    script.add([&] { return window.usable(MenuItem::Rewind); }, [&] {
        playing = usableNow();
        window.item(MenuItem::Quit)->trigger();
    });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 9u);
    EXPECT_TRUE(recordMark);
    const Usable none(kMenuItemCount, false);
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        const char* name = kMenuItems[i].name;
        EXPECT_EQ(inDemo[i], none[i]) << "in the demo: " << name;
        EXPECT_EQ(inSecondDemo[i], none[i]) << "in the second game's demo: " << name;
        EXPECT_EQ(waiting[i], expected(RoomPhase::Waiting, false)[i]) << "waiting: " << name;
        EXPECT_EQ(recordingWaiting[i], expected(RoomPhase::Waiting, true)[i]) << "recording, waiting: " << name;
        EXPECT_EQ(recordingPlaying[i], expected(RoomPhase::Playing, true)[i]) << "recording, playing: " << name;
        EXPECT_EQ(afterRecording[i], expected(RoomPhase::Playing, false)[i]) << "after recording: " << name;
        EXPECT_EQ(playing[i], expected(RoomPhase::Playing, false)[i]) << "playing: " << name;
    }
}

TEST_F(GameWindow, ClosingTheWindowDuringTheDemoEndsTheProgram) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    testing::ModalAnswerer answerer;  // the top-score table at the end
    acceptDialogs(answerer, 4);
    Script script(&program.window());
    script.add([&] { return program.window().windowTitle() == "DEMO MODE: press mouse or key to start game"; },
               [&] { program.window().close(); });
    script.start();

    program.run();

    EXPECT_EQ(script.done(), 1u);
    EXPECT_TRUE(program.world().game.quitRequested);
    EXPECT_EQ(program.window().windowTitle(), "DEMO MODE: press mouse or key to start game");
    EXPECT_TRUE(program.window().isVisible());  // it goes when the program ends
}

}  // namespace
}  // namespace zem

namespace zem {
namespace {

// Control > Hint in the running game: off in the demo; in the first wait the
// search runs behind the live window and the way is drawn into the window
// picture only, for 50 points; the first steps take the marks away.
TEST_F(GameWindow, HintDrawsTheWayOverTheRoomUntilThePlayerMoves) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&program.window()));
    TZembrilote& window = program.window();
    QWidget* picture = window.pictureView();
    World& world = program.world();
    Display& display = program.display();
    auto title = [&] { return window.windowTitle().toStdString(); };
    auto column = [&] { return world.objects[world.objects.playerIndex()].column; };
    testing::ModalAnswerer answerer;  // the top-score check at the end
    acceptDialogs(answerer, 4);

    Script script(&program.window());
    bool onInDemo = true, onWaiting = false;
    int start = 0;
    Surface composition;
    HintTrail shown;
    int marked = 0;  // window pixels under the marks that differ from the room's own
    std::int32_t scoreShown = -1;
    script.add([&] { return title() == "DEMO MODE: press mouse or key to start game"; }, [&] {
        onInDemo = window.item(MenuItem::Hint)->isEnabled() && window.topMenu(TopMenu::Control)->isEnabled();
        QTest::keyClick(picture, Qt::Key_X);
    });
    script.add([&] { return title() == "Over the edge 1 (bonus 100)"; }, [&] {
        onWaiting = window.item(MenuItem::Hint)->isEnabled();
        world.game.score = 300;
        start = column();
        composition = display.composition();
        QTest::keyClick(picture, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    });
    script.add([&] { return !display.hint().empty(); }, [&] {
        shown = display.hint();
        scoreShown = world.game.score;
        // Under the marks the room's own surfaces are as they were (the score
        // field changed with the price); the window has the marks.
        Surface plain(display.window().width(), display.window().height());
        copyScaled(display.composition(), plain, Rect{0, 0, kSurfaceWidth, kSurfaceHeight}, RasterOp::kCopy,
                   display.scaleShift());
        for (int i = 0; i < shown.count; ++i) {
            const Rect r = scaledRect(hintMarkRect(shown.marks[static_cast<std::size_t>(i)]), display.scaleShift());
            for (int y = r.top; y < r.bottom; ++y) {
                for (int x = r.left; x < r.right; ++x) marked += display.window().pixel(x, y) != plain.pixel(x, y);
            }
            const Rect cell = hintMarkRect(shown.marks[static_cast<std::size_t>(i)]);
            for (int y = cell.top; y < cell.bottom; ++y) {
                for (int x = cell.left; x < cell.right; ++x) {
                    ASSERT_EQ(display.composition().pixel(x, y), composition.pixel(x, y)) << x << "," << y;
                }
            }
        }
        QTest::keyPress(picture, Qt::Key_Right);  // play begins, and walks the way shown
    });
    script.add([&] { return column() >= start + 2; }, [&] { QTest::keyRelease(picture, Qt::Key_Right); });
    script.add([&] { return display.hint().empty(); }, [&] { window.item(MenuItem::Quit)->trigger(); });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 5u) << "titles seen: " << script.titles.size();
    EXPECT_FALSE(onInDemo);
    EXPECT_TRUE(onWaiting);
    EXPECT_EQ(scoreShown, 250);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.marks[0].kind, HintMark::kStep);
    EXPECT_EQ(shown.marks[0].direction, kRight);
    EXPECT_EQ(shown.marks[0].column, start + 1);
    EXPECT_GT(marked, shown.count * 20);
}

}  // namespace
}  // namespace zem
