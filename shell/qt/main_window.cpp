// The main window and its menu; see main_window.h.
#include "shell/qt/main_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>
#include <QSignalBlocker>
#include <QStyleOptionMenuItem>

#include "shell/menu_items.h"

namespace zem {

namespace {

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
    for (const TopMenuRow& top : kTopMenus) {
        menus_[static_cast<std::size_t>(top.menu)] = menuBar()->addMenu(menuCaption(top.caption, top.mnemonic));
    }
    for (const MenuItemRow& row : kMenuItems) {
        QMenu* menu = topMenu(row.menu);
        if (row.separatorBefore) menu->addSeparator();
        QAction* action = menu->addAction(menuCaption(row.caption, row.mnemonic));
        action->setObjectName(row.name);
        if (row.shortcut[0] != '\0') action->setShortcut(QKeySequence(row.shortcut));
        action->setCheckable(row.checkable);
        action->setChecked(row.checkedAtStart);
        // One speed of the five is marked: a radio item to a screen reader.
        if (row.speed != 0) action->setProperty("radioItem", true);
        action->setEnabled(false);  // until the game gives it a handler
        items_[static_cast<std::size_t>(row.id)] = action;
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

void TZembrilote::setHandler(MenuItem id, std::function<void()> handler) {
    QAction* action = item(id);
    const bool has = static_cast<bool>(handler);
    handlers_[action] = std::move(handler);
    action->setEnabled(has);
}

QAction* TZembrilote::item(MenuItem id) const { return items_[static_cast<std::size_t>(id)]; }

bool TZembrilote::usable(MenuItem id) const {
    return item(id)->isEnabled() && topMenu(menuRow(id).menu)->menuAction()->isEnabled();
}

bool TZembrilote::toggleMenuCheck(MenuItem id) {
    QAction* action = item(id);
    action->setChecked(!action->isChecked());
    return action->isChecked();
}

bool TZembrilote::menuChecked(MenuItem id) const { return item(id)->isChecked(); }

void TZembrilote::checkSpeedItem(int n) {
    const MenuItemRow* row = speedRow(n);
    if (row == nullptr) return;
    if (const MenuItemRow* last = speedRow(checkedSpeed_)) item(last->id)->setChecked(false);
    item(row->id)->setChecked(true);
    checkedSpeed_ = n;
}

void TZembrilote::enableMenuItem(MenuItem id, bool on) {
    QAction* action = item(id);
    const auto found = handlers_.find(action);
    const bool hooked = found != handlers_.end() && found->second;
    action->setEnabled(on && hooked);
}

void TZembrilote::enableGameItems(bool on) {
    for (const MenuItemRow& row : kMenuItems) {
        if (row.groups & kGameItem) enableMenuItem(row.id, on);
    }
    for (TopMenu m : {TopMenu::Control, TopMenu::Speed, TopMenu::Help}) topMenu(m)->menuAction()->setEnabled(on);
}

void TZembrilote::enableTopMenus(bool on) {
    for (QMenu* menu : menus_) menu->menuAction()->setEnabled(on);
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
