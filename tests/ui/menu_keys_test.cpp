// The menu bar and its menus driven by the keyboard alone, on the offscreen
// platform, with the Qt platform's key filter in place: while a menu is
// open every key is the menu's, the room gets none, and a key held when a
// menu or dialog opened counts no more when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "shell/menu_items.h"
#include "shell/qt/main_window.h"
#include "shell/qt/qt_platform.h"
#include "shell/room_loop.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

struct Calls : WindowHandlers {
    std::vector<std::string> log;
    void keyDown(int virtualKey, bool modifiers) override {
        log.push_back("key " + std::to_string(virtualKey) + (modifiers ? " mod" : ""));
    }
    void mouseDown() override { log.push_back("mouse"); }
    void blinkTick() override {}
};

class MenuKeys : public ::testing::Test {
protected:
    MenuKeys() {
        window = std::make_unique<TZembrilote>();
        platform = std::make_unique<QtPlatform>(*window);
        platform->setWindowHandlers(&calls);
        for (const MenuItemRow& row : kMenuItems) {
            const std::string name = row.name;
            window->setHandler(row.id, [this, name] { calls.log.push_back(name); });
        }
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        picture()->setFocus();
        platform->processMessages();
        calls.log.clear();
    }
    ~MenuKeys() override {
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    }

    QWidget* picture() { return window->pictureView(); }
    QMenuBar* bar() { return window->menuBar(); }
    QWidget* popup() { return QApplication::activePopupWidget(); }
    QMenu* menu(TopMenu m) { return window->topMenu(m); }
    // A key as the keyboard sends it: to the open menu if there is one,
    // else to the widget with the focus.
    QWidget* keyTarget() {
        if (QWidget* p = popup()) return p;
        return QApplication::focusWidget() ? QApplication::focusWidget() : picture();
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(keyTarget(), k, mods);
        QCoreApplication::processEvents();
        // The offscreen platform leaves a closed menu the active window; a
        // window manager gives the activation back to the main window.
        if (popup() == nullptr && QApplication::activeWindow() != window.get()) {
            window->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
    }
    // Pumps as the room loop does until nothing is left; true when an input
    // event was among the messages.
    bool pumpAll() {
        bool input = false;
        for (int i = 0; i < 50 && platform->pendingInput() > 0; ++i) input = platform->pumpOneMessage() || input;
        input = platform->pumpOneMessage() || input;
        return input;
    }
    bool gameKeyCalls() const {
        return std::any_of(calls.log.begin(), calls.log.end(), [](const std::string& c) {
            return c.rfind("key ", 0) == 0 && c.rfind("key 18", 0) != 0;  // Alt itself may pass by
        });
    }

    Calls calls;
    std::unique_ptr<TZembrilote> window;
    std::unique_ptr<QtPlatform> platform;
};

// The fault a player met: Left pressed with the Game menu open resumed the
// room behind the menu, and then stayed held, so "l" did not walk right.
TEST_F(MenuKeys, KeysWhileAMenuIsOpenAreTheMenusAndAHeldKeyIsForgotten) {
    QTest::keyPress(picture(), Qt::Key_Left);  // held from before the menu
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kLeft));

    const QRect game = bar()->actionGeometry(menu(TopMenu::Game)->menuAction());
    QTest::mouseClick(bar(), Qt::LeftButton, Qt::NoModifier, game.center());
    ASSERT_EQ(popup(), menu(TopMenu::Game));
    EXPECT_TRUE(pumpAll());  // the click and the opening are input: the room pauses
    EXPECT_FALSE(platform->keyDown(vk::kLeft));

    key(Qt::Key_Left);  // the menu bar moves on, wrapping to the last menu
    EXPECT_EQ(popup(), menu(TopMenu::Control));
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    EXPECT_EQ(popup(), menu(TopMenu::Speed));
    QTest::keyRelease(popup(), Qt::Key_Left);  // Left's release goes to the menu
    QTest::keyClick(popup(), Qt::Key_L);
    pumpAll();
    EXPECT_FALSE(gameKeyCalls()) << "no key of the open menu may end the room's wait";
    EXPECT_FALSE(platform->keyDown(vk::kLeft));
    EXPECT_FALSE(platform->keyDown('L'));

    key(Qt::Key_Escape);  // the menu closes, the bar keeps the keyboard
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(bar()->hasFocus());
    key(Qt::Key_Escape);  // and gives it back
    EXPECT_TRUE(picture()->hasFocus());
    pumpAll();
    EXPECT_FALSE(gameKeyCalls());

    // Left's key repeating on is no new press; "l" walks right.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture(), &repeat);
    EXPECT_EQ(platform->pendingInput(), 0u);
    QTest::keyPress(picture(), Qt::Key_L);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_EQ(gameKeyHeld(*platform), 'L');
    QTest::keyRelease(picture(), Qt::Key_L);
    pumpAll();
    EXPECT_EQ(gameKeyHeld(*platform), 0);
}

TEST_F(MenuKeys, AltAndF10TakeTheKeyboardToTheMenuBarAndEveryItemIsReached) {
    // Alt alone: the bar takes the keyboard, no menu opens yet.
    key(Qt::Key_Alt);
    EXPECT_TRUE(bar()->hasFocus());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(pumpAll());  // an input event: a running room pauses
    key(Qt::Key_Right);
    EXPECT_EQ(bar()->activeAction(), menu(TopMenu::Speed)->menuAction());
    key(Qt::Key_Down);  // opens Speed on its first item
    ASSERT_EQ(popup(), menu(TopMenu::Speed));
    key(Qt::Key_Down);
    key(Qt::Key_Return);  // Fast
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(calls.log, std::vector<std::string>{"fast"});

    // Alt+letter opens that menu; a letter in it picks an item.
    picture()->setFocus();
    calls.log.clear();
    key(Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(popup(), menu(TopMenu::Game));
    key(Qt::Key_X);  // Ne_xt Room
    EXPECT_EQ(popup(), nullptr);
    key(Qt::Key_H, Qt::AltModifier);
    ASSERT_EQ(popup(), menu(TopMenu::Help));
    key(Qt::Key_A);  // _About
    pumpAll();
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "nextroom"), 1);
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "aboutItem"), 1);

    // F10 opens the first menu that can be used; Escape twice comes back.
    picture()->setFocus();
    key(Qt::Key_F10);
    EXPECT_EQ(popup(), menu(TopMenu::Game));
    key(Qt::Key_Escape);
    key(Qt::Key_Escape);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_TRUE(picture()->hasFocus());
    window->enableTopMenus(false);
    window->enableGameItems(true);  // Speed, Help and Control, not Game
    key(Qt::Key_F10);
    EXPECT_EQ(popup(), menu(TopMenu::Speed));
    key(Qt::Key_Up);  // the last item, Very Slow
    key(Qt::Key_Enter);
    EXPECT_EQ(calls.log.back(), "veryslow");
    pumpAll();
    EXPECT_FALSE(gameKeyCalls());
}

TEST_F(MenuKeys, WithEveryMenuDisabledAltLeavesTheKeyboardToTheRoom) {
    window->enableTopMenus(false);  // the title pause, the demo
    key(Qt::Key_Alt);
    EXPECT_TRUE(picture()->hasFocus());
    pumpAll();
    QTest::keyPress(picture(), Qt::Key_Space);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_EQ(gameKeyHeld(*platform), ' ');
    QTest::keyRelease(picture(), Qt::Key_Space);
    pumpAll();
    window->enableTopMenus(true);
    key(Qt::Key_Alt);  // and with them usable again, Alt goes to the bar
    EXPECT_TRUE(bar()->hasFocus());
    EXPECT_EQ(bar()->activeAction(), menu(TopMenu::Game)->menuAction());
}

TEST_F(MenuKeys, TheGameKeepsItsKeysWhileNoMenuIsOpen) {
    // During play F1..F5 and Q are the room's (recordings hold them); the
    // shortcuts with Ctrl still fire.
    platform->setStepLoopRunning(true);
    std::vector<int> taken;  // the game key of each input event, as a step reads it
    auto step = [&] {
        for (int i = 0; i < 20 && platform->pendingInput() > 0; ++i) {
            if (platform->pumpOneMessage()) taken.push_back(gameKeyHeld(*platform));
        }
    };
    for (const Qt::Key k : {Qt::Key_F5, Qt::Key_Control, Qt::Key_Q, Qt::Key_Right}) {
        QTest::keyPress(picture(), k);
        step();
        QTest::keyRelease(picture(), k);
        step();
    }
    QTest::keyClick(picture(), Qt::Key_S, Qt::ControlModifier);
    step();
    platform->setStepLoopRunning(false);
    // F5 ('t'), Ctrl (no game key: a step pauses), Q, Right ('L').
    EXPECT_EQ(taken, (std::vector<int>{'t', 0, 'Q', 'L', 0}));
    // Ctrl+S is Sound's; F5 and Q fired no item.
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "soundItem"), 1);
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "veryslow"), 0);
    EXPECT_EQ(std::count(calls.log.begin(), calls.log.end(), "quit"), 0);
}

TEST_F(MenuKeys, AKeyHeldWhenADialogOpensCountsNoMoreWhenItCloses) {
    QTest::keyPress(picture(), Qt::Key_Right);
    EXPECT_TRUE(platform->pumpOneMessage());
    EXPECT_TRUE(platform->keyDown(vk::kRight));
    testing::ModalAnswerer answers;
    answers.then([](QWidget* dialog) {
        QTest::keyClick(dialog, Qt::Key_Return);  // a key of the dialog's; it closes
    });
    platform->messageBox("Caption", "Text", MessageIcon::Information);  // Right is let go meanwhile
    QTest::keyRelease(picture(), Qt::Key_Escape);  // a stray release after a dialog
    pumpAll();
    EXPECT_FALSE(platform->keyDown(vk::kRight));
    EXPECT_FALSE(platform->keyDown(vk::kSpace));
    EXPECT_FALSE(gameKeyCalls());
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(picture(), &repeat);
    pumpAll();
    EXPECT_FALSE(platform->keyDown(vk::kRight));
}

}  // namespace
}  // namespace zem
