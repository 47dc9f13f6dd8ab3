// The main window TZembrilote: the picture, the menu bar with its items,
// shortcuts, mnemonics, check marks and enabled states, the timers klokje and
// startupKlok, and the close request. It runs no game logic: every menu item
// calls the handler set for it by name, and an item with no handler stays
// disabled whatever the game enables.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QTimer>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zem {

// A menu caption with the first occurrence of letter marked as its mnemonic
// (exact case first); ampersands of the caption itself are kept as text.
QString withMnemonic(const QString& caption, char letter);

class TZembrilote : public QMainWindow {
    Q_OBJECT
public:
    explicit TZembrilote(QWidget* parent = nullptr);

    // The action of a menu item, by its component name ("newgame", "quit").
    // The item is enabled when it gets a handler.
    void setHandler(std::string_view name, std::function<void()> handler);
    void setCloseHandler(std::function<void()> handler) { closeHandler_ = std::move(handler); }

    // Menu state, indices counted from 0 with separators included.
    bool toggleMenuCheck(int menu, int item);
    bool menuChecked(int menu, int item) const;
    void checkSpeedItem(int n);
    void enableMenuItemByName(std::string_view name, bool on);
    void enableGameItems(bool on);
    void enableTopMenus(bool on);
    QAction* item(std::string_view name) const;
    QMenu* topMenu(int index) const { return menus_[static_cast<std::size_t>(index)]; }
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
    std::array<QMenu*, 4> menus_{};
    std::map<std::string, QAction*, std::less<>> items_;
    std::map<QAction*, std::function<void()>> handlers_;
    std::function<void()> closeHandler_;
    QTimer klokje_;
    QTimer startupKlok_;
    int startupTag_ = 0;
    int checkedSpeed_ = 2;  // the Speed item checkSpeedItem checked last
};

}  // namespace zem
