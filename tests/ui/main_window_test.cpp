// The main window and the Qt platform on the offscreen platform: the menu
// as the game expects it, check marks that flip once per command, and the
// key and click messages as the loops take them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QRegularExpression>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/qt/surface_image.h"
#include "shell/menu_items.h"
#include "shell/qt/help_viewer.h"
#include "shell/qt/key_codes.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "tests/support/noisy_surface.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

// Turns each callback into one line of a shared log, so a test can compare what arrived and in
// which order with a single vector. A press of H without modifiers becomes "key 72", and X with
// Shift becomes "key 88 mod".
struct RecordingHandlers : WindowHandlers {
    std::vector<std::string> calls;
    void keyDown(int virtualKey, bool modifiers) override {
        calls.push_back("key " + std::to_string(virtualKey) + (modifiers ? " mod" : ""));
    }
    void mouseDown() override { calls.push_back("mouse"); }
    void blinkTick() override { calls.push_back("blink"); }
};

// Gives each test its own window and platform, with the window shown, active and focused on the
// picture, and with an empty call log. Tests send events to the widgets through QTest and then
// pump the platform, which either consumes a message or hands it to the recording handlers.
class MainWindowTest : public ::testing::Test {
protected:
    MainWindowTest() {
        window = std::make_unique<TZembrilote>();
        platform = std::make_unique<QtPlatform>(*window);
        platform->setWindowHandlers(&handlers);
        window->show();
        window->activateWindow();
        // Focus and shortcuts depend on the window being active, so the tests wait for both
        // states. These are EXPECT checks because the fatal ASSERT macros return from the
        // function, which a constructor does not allow.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        window->pictureView()->setFocus();
        // Showing, activating and focusing may queue messages of their own. They are worked off
        // here and the log is emptied afterwards, so exact counts in the tests start from nothing.
        platform->processMessages();
        handlers.calls.clear();
    }

    QWidget* picture() { return window->pictureView(); }

    // Members are destroyed in reverse order: the platform goes first, then the window it refers
    // to, then the handlers it points to. Reordering these declarations would leave the platform
    // holding dead objects during teardown.
    RecordingHandlers handlers;
    std::unique_ptr<TZembrilote> window;
    std::unique_ptr<QtPlatform> platform;
};

// The caption as the menu shows it, without the mnemonic's marker.
QString shown(const QAction* action) {
    QString text = action->text();
    // A doubled ampersand stands for a literal one, so it is parked as a control character while
    // the single markers are removed. "Salt && &Pepper" comes out as "Salt & Pepper"; removing
    // every ampersand at once would lose the literal one.
    text.replace("&&", "\x01");
    text.remove('&');
    text.replace("\x01", "&");
    return text;
}

// Checks each menu item by position, object name, caption and shortcut. Positions count separators
// too, so inserting or removing a separator shifts the index of every item below it in the table.
TEST_F(MainWindowTest, MenuBarHoldsTheFourMenusInOrderWithTheirItems) {
    const QList<QAction*> tops = window->menuBar()->actions();
    ASSERT_EQ(tops.size(), 4);
    EXPECT_EQ(shown(tops[0]), "Game");
    EXPECT_EQ(shown(tops[1]), "Speed");
    EXPECT_EQ(shown(tops[2]), "Help");
    EXPECT_EQ(shown(tops[3]), "Control");
    // The menu number is cast straight to TopMenu, so it has to be the enumerator's value. The
    // index is the place in that menu's action list, and the numbers skipped between items are the
    // separators checked after the loop.
    struct Row {
        int menu;
        int index;
        const char* name;
        const char* caption;
        const char* shortcut;
    };
    const Row rows[] = {
        {0, 0, "newgame", "New Game", "Ctrl+G"},
        {0, 1, "openRoomFile", "Open Room File ...", "Ctrl+O"},
        {0, 3, "beginat", "Begin At ...", "Ctrl+B"},
        {0, 4, "nextroom", "Next Room", "Ctrl+N"},
        {0, 5, "open", "Open ...", "Ctrl+Shift+O"},
        {0, 6, "save", "Save ...", "Ctrl+Shift+S"},
        {0, 7, "abort", "Abort", "Ctrl+A"},
        {0, 9, "editItem", "Edit Room", "Ctrl+E"},
        {0, 10, "quit", "Quit", "Ctrl+Q"},
        {1, 0, "veryfast", "Very Fast", "F1"},
        {1, 1, "fast", "Fast", "F2"},
        {1, 2, "normal", "Normal", "F3"},
        {1, 3, "slow", "Slow", "F4"},
        {1, 4, "veryslow", "Very Slow", "F5"},
        {2, 0, "aboutItem", "About", "Ctrl+I"},
        {2, 1, "helpItem", "Help", "Ctrl+H"},
        {2, 2, "showtopItem", "Show Topscore", "Ctrl+T"},
        {2, 3, "cleartopItem", "Clear Topscore", "Ctrl+Shift+T"},
        {2, 5, "showsolItem", "Show Solution", "Ctrl+U"},
        {2, 6, "recsolItem", "Record Solution", "Ctrl+R"},
        {3, 0, "soundItem", "Sound", "Ctrl+S"},
        {3, 1, "StepSound", "Step Sound", "Ctrl+F"},
        {3, 2, "mouseItem", "Mouse Control", "Ctrl+M"},
        {3, 3, "smallscrItem", "Small Screen", "Ctrl+L"},
        {3, 5, "zoom2Item", "Zoom 2x", "Ctrl+2"},
        {3, 6, "zoom3Item", "Zoom 3x", "Ctrl+3"},
        {3, 7, "zoom4Item", "Zoom 4x", "Ctrl+4"},
        {3, 8, "zoom5Item", "Zoom 5x", "Ctrl+5"},
        {3, 9, "zoom6Item", "Zoom 6x", "Ctrl+6"},
        {3, 10, "zoom7Item", "Zoom 7x", "Ctrl+7"},
        {3, 11, "zoom8Item", "Zoom 8x", "Ctrl+8"},
        {3, 12, "zoom9Item", "Zoom 9x", "Ctrl+9"},
        {3, 13, "fullScreenItem", "Full Screen", "F11"},
        {3, 15, "rewindItem", "Rewind", "Backspace"},
    };
    for (const Row& row : rows) {
        const QList<QAction*> items = window->topMenu(static_cast<TopMenu>(row.menu))->actions();
        // A fatal check, because the next line indexes the list and a menu that is too short would
        // be read past its end.
        ASSERT_LT(row.index, items.size()) << row.name;
        QAction* action = items[row.index];
        EXPECT_EQ(action->objectName(), row.name) << row.name;
        EXPECT_EQ(shown(action), row.caption) << row.name;
        EXPECT_EQ(action->shortcut(), QKeySequence(row.shortcut)) << row.name;
    }
    // These are the indices the table leaves out: 2 and 8 in Game, 4 in Help, 4 and 14 in Control.
    EXPECT_TRUE(window->topMenu(TopMenu::Game)->actions()[2]->isSeparator());
    EXPECT_TRUE(window->topMenu(TopMenu::Game)->actions()[8]->isSeparator());
    EXPECT_TRUE(window->topMenu(TopMenu::Help)->actions()[4]->isSeparator());
    EXPECT_TRUE(window->topMenu(TopMenu::Control)->actions()[4]->isSeparator());
    EXPECT_TRUE(window->topMenu(TopMenu::Control)->actions()[14]->isSeparator());
    // Checked at start: Sound, Step Sound, Small Screen.
    EXPECT_TRUE(window->menuChecked(MenuItem::Sound));
    EXPECT_TRUE(window->menuChecked(MenuItem::StepSound));
    EXPECT_FALSE(window->menuChecked(MenuItem::MouseControl));
    EXPECT_TRUE(window->menuChecked(MenuItem::SmallScreen));
    EXPECT_EQ(window->windowTitle(), "zembrilote");
}

// Every item is reachable without a mouse: a mnemonic letter of its own in
// its menu (and each menu one on the bar), and no shortcut that is a game
// key, which the room would never get during play.
TEST_F(MainWindowTest, EveryItemHasItsOwnMnemonicAndNoShortcutTakesAGameKey) {
    // Qt derives the mnemonic from the marked letter, so "Ne&xt Room" gives Alt+X. A text without
    // a marker gives an empty sequence, which is what the fatal checks below look for.
    auto mnemonicOf = [](const QAction* a) { return QKeySequence::mnemonic(a->text()); };
    std::vector<QKeySequence> bar;
    // Shortcuts are collected across all menus, while the mnemonic letters start afresh for each
    // menu. The same letter may therefore occur in two menus, but the same shortcut may not.
    std::vector<QKeySequence> shortcuts;
    for (const TopMenuRow& topRow : kTopMenus) {
        const TopMenu m = topRow.menu;
        QAction* top = window->topMenu(m)->menuAction();
        ASSERT_FALSE(mnemonicOf(top).isEmpty()) << shown(top).toStdString();
        bar.push_back(mnemonicOf(top));
        std::vector<QKeySequence> letters;
        for (QAction* a : window->topMenu(m)->actions()) {
            if (a->isSeparator()) continue;
            const std::string what = shown(a).toStdString();
            ASSERT_FALSE(mnemonicOf(a).isEmpty()) << what;
            EXPECT_EQ(std::count(letters.begin(), letters.end(), mnemonicOf(a)), 0) << what;
            letters.push_back(mnemonicOf(a));
            // Comes after the mnemonic check on purpose: an item may do without a shortcut but not
            // without a letter. It also keeps the access to the first key combination below from
            // reading an empty sequence.
            if (a->shortcut().isEmpty()) continue;
            EXPECT_EQ(std::count(shortcuts.begin(), shortcuts.end(), a->shortcut()), 0) << what;
            shortcuts.push_back(a->shortcut());
            const QKeyCombination key = a->shortcut()[0];
            // The speed items and Rewind show the game keys they stand for;
            // Full Screen has the desktop's own key, which no room uses.
            const bool speedKey = m == TopMenu::Speed && key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F5;
            // The exception is tied to the one item as well as to the key, so Backspace on another
            // item would still fail.
            const bool rewindKey = a == window->item(MenuItem::Rewind) && key.key() == Qt::Key_Backspace;
            const bool fullScreenKey = a == window->item(MenuItem::FullScreen) && a->shortcut() == QKeySequence(Qt::Key_F11);
            const bool withCtrl = (key.keyboardModifiers() & Qt::ControlModifier) != 0;
            // One of the four reasons is enough. Ctrl+Shift+T passes through its Ctrl, F3 passes
            // only in the Speed menu, and a plain letter on an ordinary item fails.
            EXPECT_TRUE(speedKey || rewindKey || fullScreenKey || withCtrl)
                << what << " " << a->shortcut().toString().toStdString();
        }
    }
    // Sorting puts equal mnemonics next to each other, so finding no equal neighbours proves that
    // each menu on the bar has its own letter.
    std::sort(bar.begin(), bar.end());
    EXPECT_EQ(std::adjacent_find(bar.begin(), bar.end()), bar.end());
    // The marker goes directly before the wanted letter, wherever it stands in the word. A literal
    // ampersand in the caption is doubled so that Qt does not take it for a marker, and a caption
    // without the letter comes back unchanged.
    EXPECT_EQ(withMnemonic("Very Slow", 'w'), "Very Slo&w");
    EXPECT_EQ(withMnemonic("Next Room", 'x'), "Ne&xt Room");
    EXPECT_EQ(withMnemonic("Salt & Pepper", 'P'), "Salt && &Pepper");
    EXPECT_EQ(withMnemonic("Ohne", 'z'), "Ohne");  // a translation without the letter
}

// Triggering the action must not move the mark by itself; the handler does that with
// toggleMenuCheck, which returns the new state. If the action flipped as well, the two flips would
// cancel out and the mark would end where it began.
TEST_F(MainWindowTest, ACheckableItemFlipsOnlyThroughItsHandler) {
    int calls = 0;
    bool seen = false;
    window->setHandler(MenuItem::MouseControl, [&] {
        ++calls;
        seen = window->toggleMenuCheck(MenuItem::MouseControl);
    });
    window->item(MenuItem::MouseControl)->trigger();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(seen);
    EXPECT_TRUE(window->menuChecked(MenuItem::MouseControl));
    window->item(MenuItem::MouseControl)->trigger();
    EXPECT_FALSE(window->menuChecked(MenuItem::MouseControl));
}

// Speed items are numbered from 1, so 3 is Normal and 5 is Very Slow. Checking one has to clear
// the previous one, and a number outside the menu must not clear anything.
TEST_F(MainWindowTest, SpeedMarkMovesFromTheItemCheckedLast) {
    window->checkSpeedItem(3);
    const QList<QAction*> speed = window->topMenu(TopMenu::Speed)->actions();
    EXPECT_TRUE(window->menuChecked(MenuItem::Normal));
    window->checkSpeedItem(5);
    EXPECT_FALSE(window->menuChecked(MenuItem::Normal));
    EXPECT_TRUE(window->menuChecked(MenuItem::VerySlow));
    window->checkSpeedItem(0);  // no such item: the mark stays
    EXPECT_TRUE(window->menuChecked(MenuItem::VerySlow));
    // Counting over the whole menu also catches a mark left on an item that the checks above do
    // not name.
    int checked = 0;
    for (QAction* a : speed) checked += a->isChecked() ? 1 : 0;
    EXPECT_EQ(checked, 1);
}

// A request to enable an item takes effect only once the item has a handler, so a command that
// would do nothing cannot be chosen.
TEST_F(MainWindowTest, ItemsWithoutAHandlerStayDisabled) {
    window->setHandler(MenuItem::NextRoom, [] {});
    window->enableMenuItem(MenuItem::NextRoom, false);
    EXPECT_FALSE(window->item(MenuItem::NextRoom)->isEnabled());
    window->enableMenuItem(MenuItem::NextRoom, true);
    EXPECT_TRUE(window->item(MenuItem::NextRoom)->isEnabled());
    window->enableMenuItem(MenuItem::BeginAt, true);  // no handler yet
    EXPECT_FALSE(window->item(MenuItem::BeginAt)->isEnabled());
    window->enableTopMenus(false);
    for (const TopMenuRow& top : kTopMenus) EXPECT_FALSE(window->topMenu(top.menu)->menuAction()->isEnabled());
    // After all menus were switched off, this brings Speed back but leaves Game disabled, although
    // its name suggests otherwise.
    window->enableGameItems(true);
    EXPECT_FALSE(window->topMenu(TopMenu::Game)->menuAction()->isEnabled());
    EXPECT_TRUE(window->topMenu(TopMenu::Speed)->menuAction()->isEnabled());
}

// The two handlers add 1 and 10, so the sum tells them apart: 11 means that each fired exactly
// once after the menus were enabled again, and 0 that neither fired before.
TEST_F(MainWindowTest, ShortcutsOfADisabledTopMenuDoNotFire) {
    int fired = 0;
    window->setHandler(MenuItem::NewGame, [&] { ++fired; });
    window->setHandler(MenuItem::VeryFast, [&] { fired += 10; });
    window->enableTopMenus(false);
    QTest::keyClick(picture(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(picture(), Qt::Key_F1);
    EXPECT_EQ(fired, 0);
    window->enableTopMenus(true);
    QTest::keyClick(picture(), Qt::Key_G, Qt::ControlModifier);
    QTest::keyClick(picture(), Qt::Key_F1);
    EXPECT_EQ(fired, 11);
}

// A key's state changes when its message is taken, not when the event arrives. A loop that reads
// keyDown after a pump therefore sees the keys in the order they were pressed, even if several
// events came in between two pumps.
TEST_F(MainWindowTest, KeyPressesQueueInOrderAndTheStateFollowsTheTaking) {
    QTest::keyPress(picture(), Qt::Key_Left);
    QTest::keyRelease(picture(), Qt::Key_Left);
    QTest::keyPress(picture(), Qt::Key_H);
    // Two presses and one release: a release waits in the queue like a press, although taking it
    // does not count as input.
    EXPECT_EQ(platform->pendingInput(), 3u);
    EXPECT_FALSE(platform->keyDown(vk::kLeft));  // nothing taken yet

    EXPECT_TRUE(platform->pumpOneMessage());  // Left press, consumed
    EXPECT_TRUE(platform->keyDown(vk::kLeft));
    EXPECT_TRUE(handlers.calls.empty());
    // The release is no input event: it is taken, then everything pending is
    // processed, so the H press reaches the window's key handler.
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->keyDown(vk::kLeft));
    EXPECT_TRUE(platform->keyDown('H'));
    // 72 is the code of H. Left is missing from the log because pumpOneMessage consumed that press
    // and reported it through its return value instead.
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"key 72"}));
    EXPECT_FALSE(platform->pumpOneMessage());
}

// With NumLock off the keypad's 4 arrives as Left with the keypad flag. Both forms must map to the
// same code, or a release after a NumLock change would miss its press and the key would stay held.
TEST_F(MainWindowTest, KeypadMapsToTheSameKeyWithAndWithoutNumLock) {
    QTest::keyPress(picture(), Qt::Key_4, Qt::KeypadModifier);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kNumpad0 + 4));
    QTest::keyRelease(picture(), Qt::Key_Left, Qt::KeypadModifier);  // NumLock went off meanwhile
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->keyDown(vk::kNumpad0 + 4));

    // The keypad flag decides between otherwise equal keys: Right is kNumpad0 + 6 with it and
    // kRight without. Letters and digits of the main block map to their character, F5 to kF1 + 4,
    // and a key without a code of its own to kOther.
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        int code;
    };
    const Case cases[] = {
        {Qt::Key_0, Qt::KeypadModifier, vk::kNumpad0},      {Qt::Key_Insert, Qt::KeypadModifier, vk::kNumpad0},
        {Qt::Key_Down, Qt::KeypadModifier, vk::kNumpad0 + 2}, {Qt::Key_Clear, Qt::KeypadModifier, vk::kNumpad0 + 5},
        {Qt::Key_Up, Qt::KeypadModifier, vk::kNumpad0 + 8},   {Qt::Key_Right, Qt::KeypadModifier, vk::kNumpad0 + 6},
        {Qt::Key_Right, Qt::NoModifier, vk::kRight},          {Qt::Key_2, Qt::NoModifier, '2'},
        {Qt::Key_F5, Qt::NoModifier, vk::kF1 + 4},            {Qt::Key_Space, Qt::NoModifier, vk::kSpace},
        {Qt::Key_Q, Qt::NoModifier, 'Q'},                     {Qt::Key_Exclam, Qt::ShiftModifier, vk::kOther},
    };
    for (const Case& c : cases) EXPECT_EQ(virtualKeyOf(c.key, c.mods), c.code) << c.key;
}

// A held key can arrive as pairs of release and press marked as auto-repeat. Such a release must
// not lift the key, and a release without a press must not disturb the state of other keys.
TEST_F(MainWindowTest, AutoRepeatReleasesAndStrayReleasesLeaveTheStateAlone) {
    QTest::keyPress(picture(), Qt::Key_Right);
    // The last argument marks the event as auto-repeat. QTest's own key functions send real
    // presses and releases, so repeats are built by hand and sent directly.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture(), &repeatRelease);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture(), &repeatPress);
    QTest::keyRelease(picture(), Qt::Key_Escape);  // never pressed
    EXPECT_EQ(platform->pendingInput(), 2u);  // the repeat joined the press
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kRight));
    // The message left over is the Escape release. Taking it is no input and leaves Right held.
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kRight));
    EXPECT_FALSE(platform->keyDown(vk::kEscape));
}

// While a press has not been taken, its repeats are merged into it, so a key held during a slow
// step does not pile up messages that would keep acting after it is let go.
TEST_F(MainWindowTest, RepeatsJoinThePressStillWaiting) {
    QTest::keyPress(picture(), Qt::Key_Right);
    for (int i = 0; i < 5; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(picture(), &repeat);
    }
    // One press and five repeats count as a single message.
    EXPECT_EQ(platform->pendingInput(), 1u);
    EXPECT_TRUE(platform->pumpOneMessage());
    // Taken: the next repeat is a message of its own again.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture(), &repeat);
    EXPECT_EQ(platform->pendingInput(), 1u);
    QTest::keyRelease(picture(), Qt::Key_Right);
    // The repeat that came after the first press was taken counts as input once more; the second
    // pump then takes the release, which does not.
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->keyDown(vk::kRight));
}

// releaseKeys at a room's start: a key still held from before counts again
// only from its next real press; its repeats are no press of the new room.
TEST_F(MainWindowTest, AfterReleaseKeysAHeldKeysRepeatsAreNoNewPress) {
    QTest::keyPress(picture(), Qt::Key_Right);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kRight));
    platform->releaseKeys();
    EXPECT_FALSE(platform->keyDown(vk::kRight));
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(picture(), &repeat);
    }
    // The repeats are dropped on arrival and never enter the queue, so a loop waiting for input is
    // not woken by them.
    EXPECT_EQ(platform->pendingInput(), 0u);
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->keyDown(vk::kRight));
    // Released and pressed again: that press counts.
    QTest::keyRelease(picture(), Qt::Key_Right);
    QTest::keyPress(picture(), Qt::Key_Right);
    EXPECT_FALSE(platform->pumpOneMessage());  // the release
    // Taking the release also processed everything behind it, as for the H press in the queue
    // test, so the new press has already set the state.
    EXPECT_TRUE(platform->keyDown(vk::kRight));
}

// The same click ends in two different ways: pumpOneMessage consumes it and reports input, while
// processMessages passes it on to the window's handlers.
TEST_F(MainWindowTest, APictureClickIsAnInputEventAndModifiersKeepTheWaitGoing) {
    QTest::mouseClick(picture(), Qt::LeftButton);
    // This left click is consumed here and leaves no trace in the log. The single "mouse" expected
    // at the end is the right click.
    EXPECT_TRUE(platform->pumpOneMessage());
    QTest::keyPress(picture(), Qt::Key_X, Qt::ShiftModifier);
    QTest::mouseClick(picture(), Qt::RightButton);
    platform->processMessages();
    // Shift comes as a key of its own first, held with itself.
    EXPECT_EQ(handlers.calls, (std::vector<std::string>{"key 16 mod", "key 88 mod", "mouse"}));
}

// F1 is both a shortcut and a game key. The step loop flag decides who gets it: the menu while the
// flag is off, the room while it is on.
TEST_F(MainWindowTest, SpeedShortcutsFireFromTheMenuOnlyWhileNoStepsRun) {
    int fired = 0;
    window->setHandler(MenuItem::VeryFast, [&] { ++fired; });
    QTest::keyClick(picture(), Qt::Key_F1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(platform->pendingInput(), 1u);  // only the release reached the game

    // Removes the release still waiting from the first F1, so that the pump below takes the new
    // press and nothing older.
    platform->discardMessages();
    platform->setStepLoopRunning(true);
    QTest::keyPress(picture(), Qt::Key_F1);
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kF1));
    QTest::keyRelease(picture(), Qt::Key_F1);
    platform->setStepLoopRunning(false);
}

// Discarding drops presses without telling the handlers, but it still applies releases. Otherwise
// a key let go during the drain, such as L here, would count as held afterwards.
TEST_F(MainWindowTest, InputDuringTheDrainIsThrownAwayButReleasesCount) {
    QTest::keyPress(picture(), Qt::Key_L);
    EXPECT_TRUE(platform->pumpOneMessage());
    platform->discardMessages();
    QTest::keyPress(picture(), Qt::Key_K);
    QTest::keyRelease(picture(), Qt::Key_L);
    // Arriving while the drain runs: simulate by sending inside it.
    EXPECT_EQ(platform->pendingInput(), 2u);
    platform->discardMessages();
    EXPECT_EQ(platform->pendingInput(), 0u);
    EXPECT_FALSE(platform->keyDown('L'));
    EXPECT_TRUE(handlers.calls.empty());
}

// A click on the bar has to count as input so that a waiting loop notices it, yet it must not be
// reported as a click into the picture.
TEST_F(MainWindowTest, AMenuBarClickIsAnInputEventAndOpensTheMenu) {
    window->setHandler(MenuItem::NewGame, [] {});
    QMenuBar* bar = window->menuBar();
    const QRect game = bar->actionGeometry(window->topMenu(TopMenu::Game)->menuAction());
    // Only the press is sent here, since the menu opens on it; the release follows once the popup
    // is closed.
    QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, game.center());
    EXPECT_EQ(platform->pendingInput(), 2u);  // the click, then the menu's opening
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(handlers.calls.empty());  // not a click into the picture
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup, window->topMenu(TopMenu::Game));
    // An open popup would take the input of whatever follows, and the application object is shared
    // by all tests, so it is closed before the test ends.
    popup->close();
    QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, game.center());
}

// When another window takes over, the release of a held key goes there and never arrives here.
// Deactivation therefore lifts the held keys, and since it is no input event the pump returns
// false.
TEST_F(MainWindowTest, DeactivationClearsHeldKeys) {
    QTest::keyPress(picture(), Qt::Key_J);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown('J'));
    QEvent deactivate(QEvent::WindowDeactivate);
    QApplication::sendEvent(window.get(), &deactivate);
    EXPECT_FALSE(platform->pumpOneMessage());
    EXPECT_FALSE(platform->keyDown('J'));
}

// Waits in real time: a second must bring at least two blink ticks, and the startup timer must not
// report that it is done before about two seconds have passed.
TEST_F(MainWindowTest, TheBlinkTimerAndTheStartupTimer) {
    platform->setBlinkTimer(true);
    QTest::qWait(1000);
    platform->processMessages();
    platform->setBlinkTimer(false);
    EXPECT_GE(std::count(handlers.calls.begin(), handlers.calls.end(), "blink"), 2);
    const auto started = platform->nowMs();
    platform->startStartupTimer();
    // The loop needs both calls: waitMessage only waits until something arrives, and
    // processMessages then handles it, after which the timer's state is asked again.
    while (!platform->startupDone()) {
        platform->waitMessage();
        platform->processMessages();
    }
    const auto waited = platform->nowMs() - started;
    EXPECT_GE(waited, 1990);
    EXPECT_LT(waited, 10000);  // a loose bound: only that it ends
}

TEST_F(MainWindowTest, StepWaitNeverEndsBeforeItsDeadline) {
    // How late it ends is a figure of the real run (the timing log), not a
    // test: under a loaded machine the scheduler decides that.
    for (const std::int64_t delayUs : {1000, 2500, 10000}) {
        // The deadline is an absolute time on the platform's own microsecond clock, not a
        // duration, so it must be built from nowUs and not from another clock.
        const std::int64_t deadline = platform->nowUs() + delayUs;
        platform->waitUntilUs(deadline);
        EXPECT_GT(platform->nowUs(), deadline);
    }
    platform->waitUntilUs(platform->nowUs() - 5000);  // a deadline already past returns
}

// Whatever was drawn reaches the screen before any wait or message
// processing: a step's rectangles before its wait, a lone status or blink
// rectangle before the loop waits for the next message.
TEST_F(MainWindowTest, EveryWaitFirstShowsWhatWasDrawn) {
    PictureStore pictures;
    // Each name in the picture table gets a generated surface of its listed size, so the display
    // can draw without the game's real pictures.
    for (const PictureInfo& info : pictureTable()) pictures.set(info.name, testing::noisy(info.width, info.height));
    Display display(pictures);
    auto* view = new SurfaceView(display);
    window->setPicture(view);
    display.setWindowListener(view);
    display.setUpDisplay(1280, 1024, WindowFrame{});
    display.drawBackground(0);
    platform->setView(view);
    // Shows what the setup has drawn, so that the first round below starts with nothing pending.
    platform->processMessages();
    const std::vector<std::pair<const char*, std::function<void()>>> waits{
        {"step wait", [&] { platform->waitUntilUs(platform->nowUs() + 1000); }},
        {"one message", [&] { platform->pumpOneMessage(); }},
        {"all messages", [&] { platform->processMessages(); }},
        {"draining", [&] { platform->discardMessages(); }},
    };
    // Flips before each use, so the rounds pass false, true, false, true and each one draws a
    // change.
    bool shown = true;
    for (const auto& [what, wait] : waits) {
        display.blinkPlayer(shown = !shown, Rect{24, 24, 48, 48});
        // Confirms first that the drawing really is waiting to be shown. Without this, the check
        // after the wait would also pass if nothing had been drawn.
        EXPECT_TRUE(view->presentPending()) << what;
        wait();
        EXPECT_FALSE(view->presentPending()) << what;
    }
    // The platform and the display let go of the view before it is replaced. The display is local
    // to this test while the window lives on in the fixture, so a view left in the window would
    // outlast the display it refers to.
    platform->setView(nullptr);
    display.setWindowListener(nullptr);
    window->setPicture(new QWidget);  // the view goes before the display it shows
}

// Runs the question with each default in turn, so that neither a fixed answer nor a fixed default
// button could pass.
TEST_F(MainWindowTest, EnterAnswersAQuestionWithItsDefaultButton) {
    for (const DefaultAnswer byDefault : {DefaultAnswer::No, DefaultAnswer::Yes}) {
        QMessageBox::StandardButton shownDefault = QMessageBox::NoButton;
        testing::ModalAnswerer answers;
        // The answer has to be prepared beforehand, because askYesNo returns only when the dialog
        // is closed. The default button is read inside the callback, while the box still exists,
        // and compared afterwards.
        answers.then([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            shownDefault = box->standardButton(box->defaultButton());
            QTest::keyClick(box, Qt::Key_Return);
        });
        const bool yes = platform->askYesNo("Record Solution", "Do you want to save this solution?\r#steps: 3",
                                            byDefault);
        EXPECT_EQ(yes, byDefault == DefaultAnswer::Yes);
        EXPECT_EQ(shownDefault, byDefault == DefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No);
    }
}

// Closing the window only asks to quit: the handler runs once and the window stays visible, so
// whether the program ends is left to the handler.
TEST_F(MainWindowTest, CloseRequestRunsTheQuitHandlerAndStaysOpen) {
    int quits = 0;
    window->setCloseHandler([&] { ++quits; });
    window->close();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(MainWindowTest, HelpOpensItsOwnTextAtTheFirstTopic) {
    HelpViewer viewer(window.get());
    // Fatal, since the text checks below mean nothing if no topic was loaded. A help file that
    // does not exist is reported by a false return, as the last check shows.
    ASSERT_TRUE(viewer.showTopic(kHelpFile, "id1"));
    EXPECT_TRUE(viewer.browser()->toPlainText().contains("target"));
    EXPECT_TRUE(viewer.browser()->toPlainText().contains("Record Solution"));
    EXPECT_FALSE(viewer.showTopic(":/help/missing.hlp", "id1"));
}

// Every "Menu > Item" the help names is an item of that menu, so the help
// cannot send a player to a command that is not there.
TEST_F(MainWindowTest, EveryMenuItemTheHelpNamesExists) {
    QFile file(kHelpFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    // Matches the help's own notation in its HTML source, for example <i>Game &gt; Next Room</i>,
    // and captures "Game" and "Next Room". The menu title has to be a single word, while the item
    // may contain spaces.
    const QRegularExpression named("<i>(\\w+) &gt; ([^<]+)</i>");
    // Counts the matches, because a change in the help's notation would leave the loop without a
    // single round and the test would pass without checking anything.
    int found = 0;
    for (auto it = named.globalMatch(help); it.hasNext(); ++found) {
        const QRegularExpressionMatch m = it.next();
        const QString menuTitle = m.captured(1);
        // Collapses line breaks and runs of spaces, so a name wrapped over two lines in the help
        // source still equals the caption.
        const QString item = m.captured(2).simplified();
        bool exists = false;
        for (const TopMenuRow& top : kTopMenus) {
            if (shown(window->topMenu(top.menu)->menuAction()) != menuTitle) continue;
            for (const QAction* a : window->topMenu(top.menu)->actions()) {
                QString caption = shown(a);
                // The help names items without the trailing dots, so "Open Room File ..." has to
                // be compared as "Open Room File".
                caption.remove(" ...");
                exists = exists || caption == item;
            }
        }
        EXPECT_TRUE(exists) << (menuTitle + " > " + item).toStdString();
    }
    EXPECT_GE(found, 5);  // the pattern still finds them
}

}  // namespace
}  // namespace zem
