// The main window TZembrilote: the picture, the menu bar with its items,
// shortcuts, mnemonics, check marks and enabled states, the timers klokje and
// startupKlok, and the close request. The menu is built from the table in
// shell/menu_items.h. It runs no game logic: every menu item calls the
// handler set for its id, and an item with no handler stays disabled
// whatever the game enables.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>
#include <functional>
#include <map>

#include "shell/menu_items.h"

namespace zem {

// A menu caption with the first occurrence of letter marked as its mnemonic
// (exact case first); ampersands of the caption itself are kept as text.
QString withMnemonic(const QString& caption, char letter);

class TZembrilote : public QMainWindow {
    Q_OBJECT
public:
    explicit TZembrilote(QWidget* parent = nullptr);

    // The action of a menu item. The item is enabled when it gets a handler.
    void setHandler(MenuItem id, std::function<void()> handler);
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // Menu state, the items by their ids.
    bool toggleMenuCheck(MenuItem id);
    bool menuChecked(MenuItem id) const;
    void checkSpeedItem(int n);
    void enableMenuItem(MenuItem id, bool on);
    void enableGameItems(bool on);
    void enableTopMenus(bool on);
    QAction* item(MenuItem id) const;
    // Enabled, in an enabled top menu: the player can choose it.
    bool usable(MenuItem id) const;
    QMenu* topMenu(TopMenu menu) const { return menus_[static_cast<std::size_t>(menu)]; }
    // F10: the first enabled menu opens, for the arrows to go on from.
    void openFirstMenu();

    QTimer& klokje() { return klokje_; }
    QTimer& startupKlok() { return startupKlok_; }
    bool startupDone() const { return startupTag_ == 1; }
    void startStartup();

    // The client area: the widget that shows the picture. setPicture takes
    // ownership and replaces the plain one the window starts with.
    QWidget* pictureView() const { return picture_; }
    void setPicture(QWidget* picture);
    // Fixes the window's size around the picture as it is now.
    void fitToPicture();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static QString menuCaption(const char* caption, char letter);
    void buildMenu();
    void leaveUnusableMenuBar();
    void trigger(QAction* action);

    QWidget* picture_ = nullptr;
    std::array<QMenu*, kTopMenuCount> menus_{};
    std::array<QAction*, kMenuItemCount> items_{};
    std::map<QAction*, std::function<void()>> handlers_;
    std::function<void()> closeHandler_;
    QTimer klokje_;
    QTimer startupKlok_;
    int startupTag_ = 0;
    int checkedSpeed_ = 2;  // the Speed item checkSpeedItem checked last
};

}  // namespace zem
