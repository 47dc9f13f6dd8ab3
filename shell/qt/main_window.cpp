// The main window and its menu; see main_window.h.
#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>

#include "shell/menu_ids.h"

namespace zem {

namespace {

struct MenuRow {
    int menu;
    const char* name;  // empty: a separator
    const char* caption;
    char mnemonic;  // the letter Alt+letter or the letter in the open menu picks
    const char* shortcut;
    bool checkable;
    bool checked;
};

// Every item can be reached from the keyboard: by its shortcut, or through
// the menu bar (Alt or F10, the arrows, the mnemonic letters, Enter). No
// shortcut is a game key: the arrows, H J K L, the keypad, Space, F1..F5
// (the speed items themselves), Q and Backspace stay the room's.
constexpr MenuRow kMenuRows[] = {
    {menu::kGame, "newgame", QT_TRANSLATE_NOOP("zem::TZembrilote", "New Game"), 'N', "Ctrl+G", false, false},
    {menu::kGame, "openRoomFile", QT_TRANSLATE_NOOP("zem::TZembrilote", "Open Room File ..."), 'F', "Ctrl+O", false, false},
    {menu::kGame, "", "", 0, "", false, false},
    {menu::kGame, "beginat", QT_TRANSLATE_NOOP("zem::TZembrilote", "Begin At ..."), 'B', "Ctrl+B", false, false},
    {menu::kGame, "nextroom", QT_TRANSLATE_NOOP("zem::TZembrilote", "Next Room"), 'x', "Ctrl+N", false, false},
    {menu::kGame, "open", QT_TRANSLATE_NOOP("zem::TZembrilote", "Open ..."), 'O', "Ctrl+Shift+O", false, false},
    {menu::kGame, "save", QT_TRANSLATE_NOOP("zem::TZembrilote", "Save ..."), 'S', "Ctrl+Shift+S", false, false},
    {menu::kGame, "abort", QT_TRANSLATE_NOOP("zem::TZembrilote", "Abort"), 'A', "Ctrl+A", false, false},
    {menu::kGame, "", "", 0, "", false, false},
    {menu::kGame, "editItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Edit Room"), 'E', "Ctrl+E", false, false},
    {menu::kGame, "quit", QT_TRANSLATE_NOOP("zem::TZembrilote", "Quit"), 'Q', "Ctrl+Q", false, false},
    {menu::kSpeed, "veryfast", QT_TRANSLATE_NOOP("zem::TZembrilote", "Very Fast"), 'V', "F1", true, false},
    {menu::kSpeed, "fast", QT_TRANSLATE_NOOP("zem::TZembrilote", "Fast"), 'F', "F2", true, false},
    {menu::kSpeed, "normal", QT_TRANSLATE_NOOP("zem::TZembrilote", "Normal"), 'N', "F3", true, false},
    {menu::kSpeed, "slow", QT_TRANSLATE_NOOP("zem::TZembrilote", "Slow"), 'S', "F4", true, false},
    {menu::kSpeed, "veryslow", QT_TRANSLATE_NOOP("zem::TZembrilote", "Very Slow"), 'w', "F5", true, false},
    {menu::kHelp, "aboutItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "About"), 'A', "Ctrl+I", false, false},
    {menu::kHelp, "helpItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Help"), 'H', "Ctrl+H", false, false},
    {menu::kHelp, "showtopItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Show Topscore"), 'T', "Ctrl+T", false, false},
    {menu::kHelp, "cleartopItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Clear Topscore"), 'C', "Ctrl+Shift+T", false, false},
    {menu::kHelp, "", "", 0, "", false, false},
    {menu::kHelp, "showsolItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Show Solution"), 'S', "Ctrl+U", false, false},
    {menu::kHelp, "recsolItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Record Solution"), 'R', "Ctrl+R", true, false},
    {menu::kControl, "soundItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Sound"), 'S', "Ctrl+S", true, true},
    {menu::kControl, "StepSound", QT_TRANSLATE_NOOP("zem::TZembrilote", "Step Sound"), 't', "Ctrl+F", true, true},
    {menu::kControl, "mouseItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Mouse Control"), 'M', "Ctrl+M", true, false},
    {menu::kControl, "smallscrItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Small Screen"), 'c', "Ctrl+L", true, true},
    {menu::kControl, "", "", 0, "", false, false},
    {menu::kControl, "rewindItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Rewind"), 'R', "Backspace", false, false},
};

struct TopMenu {
    const char* caption;
    char mnemonic;
};
constexpr TopMenu kTopMenus[] = {{QT_TRANSLATE_NOOP("zem::TZembrilote", "Game"), 'G'},
                                 {QT_TRANSLATE_NOOP("zem::TZembrilote", "Speed"), 'S'},
                                 {QT_TRANSLATE_NOOP("zem::TZembrilote", "Help"), 'H'},
                                 {QT_TRANSLATE_NOOP("zem::TZembrilote", "Control"), 'C'}};

// The style marks a menu bar item only while its menu is open; with the bar
// focused from the keyboard (Alt, Escape) the item the arrows are on is
// marked the same way, so the player sees where the keyboard went.
class MenuBarStyle final : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        if (element == CE_MenuBarItem && item != nullptr && widget != nullptr && widget->hasFocus() &&
            (item->state & State_Selected)) {
            QStyleOptionMenuItem marked(*item);
            marked.state |= State_Sunken;
            QProxyStyle::drawControl(element, &marked, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

}  // namespace

QString withMnemonic(const QString& caption, char letter) {
    // The caption stays as it is; only the letter gets its underline. A
    // caption without the letter (a translation) simply has none.
    QString text = caption;
    text.replace('&', "&&");
    qsizetype at = letter != 0 ? text.indexOf(QChar(letter)) : -1;
    if (at < 0 && letter != 0) at = text.indexOf(QChar(letter), 0, Qt::CaseInsensitive);
    if (at >= 0) text.insert(at, '&');
    return text;
}

QString TZembrilote::menuCaption(const char* caption, char letter) {
    // A translation marks its own letter with "&", unique within its menu;
    // the source caption gets its letter from the table.
    const QString translated = tr(caption);
    if (translated != QString::fromUtf8(caption) && translated.contains(QLatin1Char('&'))) return translated;
    return withMnemonic(translated, letter);
}

namespace {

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
    menuBar()->installEventFilter(this);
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
    auto* barStyle = new MenuBarStyle;
    barStyle->setParent(menuBar());
    menuBar()->setStyle(barStyle);
    for (int i = 0; i < 4; ++i) {
        const TopMenu& top = kTopMenus[i];
        menus_[static_cast<std::size_t>(i)] = menuBar()->addMenu(menuCaption(top.caption, top.mnemonic));
    }
    for (const MenuRow& row : kMenuRows) {
        QMenu* menu = menus_[static_cast<std::size_t>(row.menu)];
        if (row.name[0] == '\0') {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(menuCaption(row.caption, row.mnemonic));
        action->setObjectName(row.name);
        if (row.shortcut[0] != '\0') action->setShortcut(QKeySequence(row.shortcut));
        action->setCheckable(row.checkable);
        action->setChecked(row.checked);
        action->setEnabled(false);  // until the game gives it a handler
        items_.emplace(row.name, action);
        connect(action, &QAction::triggered, this, [this, action] { trigger(action); });
    }
    // F10, like Alt, takes the keyboard to the menu bar: it opens the first
    // menu that can be used, and the arrows go on from there.
    auto* menuKey = new QAction(this);
    menuKey->setObjectName("menuKey");
    menuKey->setShortcut(QKeySequence(Qt::Key_F10));
    addAction(menuKey);
    connect(menuKey, &QAction::triggered, this, [this] { openFirstMenu(); });
}

bool TZembrilote::eventFilter(QObject* object, QEvent* event) {
    if (object == menuBar() && event->type() == QEvent::FocusIn) leaveUnusableMenuBar();
    return QMainWindow::eventFilter(object, event);
}

void TZembrilote::leaveUnusableMenuBar() {
    // With every menu disabled (the title pause, the demo) Alt would leave
    // the keyboard on a bar with nothing to choose, and the room would get
    // no key until Escape; the bar gives the keyboard back at once.
    if (!menuBar()->hasFocus()) return;
    for (QMenu* menu : menus_) {
        if (menu->menuAction()->isEnabled()) return;
    }
    QCoreApplication::postEvent(menuBar(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
}

void TZembrilote::openFirstMenu() {
    for (QMenu* menu : menus_) {
        if (menu->menuAction()->isEnabled()) {
            menuBar()->setActiveAction(menu->menuAction());
            return;
        }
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
    leaveUnusableMenuBar();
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
