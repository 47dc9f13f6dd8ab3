// The main window and its menu; see main_window.h.
#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QSignalBlocker>

#include "shell/menu_ids.h"

namespace zem {

namespace {

struct MenuRow {
    int menu;
    const char* name;  // empty: a separator
    const char* caption;
    const char* shortcut;
    bool checkable;
    bool checked;
};

constexpr MenuRow kMenuRows[] = {
    {menu::kGame, "newgame", "New Game", "Ctrl+G", false, false},
    {menu::kGame, "openRoomFile", "Open Room File ...", "Ctrl+O", false, false},
    {menu::kGame, "", "", "", false, false},
    {menu::kGame, "beginat", "Begin At ...", "Ctrl+B", false, false},
    {menu::kGame, "nextroom", "Next Room", "Ctrl+N", false, false},
    {menu::kGame, "open", "Open ...", "", false, false},
    {menu::kGame, "save", "Save ...", "", false, false},
    {menu::kGame, "abort", "Abort", "Ctrl+A", false, false},
    {menu::kGame, "", "", "", false, false},
    {menu::kGame, "editItem", "Edit Room", "Ctrl+E", false, false},
    {menu::kGame, "quit", "Quit", "Ctrl+Q", false, false},
    {menu::kSpeed, "veryfast", "Very Fast", "F1", true, false},
    {menu::kSpeed, "fast", "Fast", "F2", true, false},
    {menu::kSpeed, "normal", "Normal", "F3", true, false},
    {menu::kSpeed, "slow", "Slow", "F4", true, false},
    {menu::kSpeed, "veryslow", "Very Slow", "F5", true, false},
    {menu::kHelp, "aboutItem", "About", "", false, false},
    {menu::kHelp, "helpItem", "Help", "Ctrl+H", false, false},
    {menu::kHelp, "showtopItem", "Show Topscore", "Ctrl+T", false, false},
    {menu::kHelp, "cleartopItem", "Clear Topscore", "", false, false},
    {menu::kHelp, "", "", "", false, false},
    {menu::kHelp, "showsolItem", "Show Solution", "Ctrl+U", false, false},
    {menu::kHelp, "recsolItem", "Record Solution", "", true, false},
    {menu::kControl, "soundItem", "Sound", "Ctrl+S", true, true},
    {menu::kControl, "StepSound", "Step Sound", "", true, true},
    {menu::kControl, "mouseItem", "Mouse Control", "Ctrl+M", true, false},
    {menu::kControl, "smallscrItem", "Small Screen", "Ctrl+L", true, true},
};

constexpr const char* kGameItems[] = {"open", "save", "editItem", "abort"};

}  // namespace

TZembrilote::TZembrilote(QWidget* parent) : QMainWindow(parent) {
    setObjectName("Zembrilote");
    setWindowTitle("zembrilote");
    // A fixed frame with only the close button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    auto* placeholder = new QWidget(this);
    placeholder->setFixedSize(513, 344);
    setPicture(placeholder);
    buildMenu();
    fitToPicture();

    klokje_.setInterval(300);
    startupKlok_.setInterval(2000);
    startupKlok_.setTimerType(Qt::PreciseTimer);  // a coarse timer may end the title 5 % early
    connect(&startupKlok_, &QTimer::timeout, this, [this] {
        startupTag_ = 1;
        startupKlok_.stop();
    });
}

void TZembrilote::buildMenu() {
    const char* titles[] = {"Game", "Speed", "Help", "Control"};
    for (int i = 0; i < 4; ++i) menus_[static_cast<std::size_t>(i)] = menuBar()->addMenu(titles[i]);
    for (const MenuRow& row : kMenuRows) {
        QMenu* menu = menus_[static_cast<std::size_t>(row.menu)];
        if (row.name[0] == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(row.caption);
        action->setObjectName(row.name);
        if (row.shortcut[0] != '\0') action->setShortcut(QKeySequence(row.shortcut));
        action->setCheckable(row.checkable);
        action->setChecked(row.checked);
        action->setEnabled(false);  // until the game gives it a handler
        items_.emplace(row.name, action);
        connect(action, &QAction::triggered, this, [this, action] { trigger(action); });
    }
}

void TZembrilote::trigger(QAction* action) {
    // Qt flips a checkable item by itself before this runs; undo that, so
    // the handler's own toggle is the only flip of the check mark.
    if (action->isCheckable()) {
        const QSignalBlocker block(action);
        action->setChecked(!action->isChecked());
    }
    const auto found = handlers_.find(action);
    if (found != handlers_.end() && found->second) found->second();
}

void TZembrilote::setHandler(std::string_view name, std::function<void()> handler) {
    QAction* action = item(name);
    if (action == nullptr) return;
    const bool has = static_cast<bool>(handler);
    handlers_[action] = std::move(handler);
    action->setEnabled(has);
}

QAction* TZembrilote::item(std::string_view name) const {
    const auto found = items_.find(name);
    return found == items_.end() ? nullptr : found->second;
}

bool TZembrilote::toggleMenuCheck(int menu, int index) {
    if (menu < 0 || menu > 3) return false;
    const QList<QAction*> actions = topMenu(menu)->actions();
    if (index < 0 || index >= actions.size()) return false;
    QAction* action = actions[index];
    action->setChecked(!action->isChecked());
    return action->isChecked();
}

bool TZembrilote::menuChecked(int menu, int index) const {
    if (menu < 0 || menu > 3) return false;
    const QList<QAction*> actions = topMenu(menu)->actions();
    return index >= 0 && index < actions.size() && actions[index]->isChecked();
}

void TZembrilote::checkSpeedItem(int n) {
    const QList<QAction*> actions = topMenu(menu::kSpeed)->actions();
    if (checkedSpeed_ >= 1 && checkedSpeed_ <= actions.size()) actions[checkedSpeed_ - 1]->setChecked(false);
    if (n >= 1 && n <= actions.size()) {
        actions[n - 1]->setChecked(true);
        checkedSpeed_ = n;
    }
}

void TZembrilote::enableMenuItemByName(std::string_view name, bool on) {
    QAction* action = item(name);
    if (action == nullptr) return;
    const auto found = handlers_.find(action);
    const bool hooked = found != handlers_.end() && found->second;
    action->setEnabled(on && hooked);
}

void TZembrilote::enableGameItems(bool on) {
    for (const char* name : kGameItems) enableMenuItemByName(name, on);
    for (int m : {menu::kControl, menu::kSpeed, menu::kHelp}) topMenu(m)->menuAction()->setEnabled(on);
}

void TZembrilote::enableTopMenus(bool on) {
    for (int m = 0; m < 4; ++m) topMenu(m)->menuAction()->setEnabled(on);
}

void TZembrilote::startStartup() {
    startupTag_ = 0;
    startupKlok_.start();
}

void TZembrilote::setPicture(QWidget* picture) {
    picture_ = picture;
    picture_->setObjectName("picture");
    picture_->setFocusPolicy(Qt::StrongFocus);
    setCentralWidget(picture_);
    picture_->setFocus();
}

void TZembrilote::fitToPicture() {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    setFixedSize(sizeHint());
}

void TZembrilote::closeEvent(QCloseEvent* event) {
    // Closing is Quit: the session ends in order, then the program.
    event->ignore();
    if (closeHandler_) closeHandler_();
}

}  // namespace zem
