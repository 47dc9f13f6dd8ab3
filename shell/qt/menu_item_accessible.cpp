// Check and radio roles for checkable menu items; see menu_item_accessible.h.
#include "shell/qt/menu_item_accessible.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>

namespace zem {

namespace {

QString withoutMnemonic(QString text) {
    // "&Sound" reads "Sound"; "&&" is a literal ampersand.
    for (int i = 0; i < text.size(); ++i) {
        // The removal moves the next character into place i and the loop then steps past it, so
        // the second "&" of a pair survives: "A&&B" becomes "A&B".
        if (text[i] == QLatin1Char('&')) text.remove(i, 1);
    }
    return text;
}

// Stands for one checkable action as it appears in one menu. It keeps no state of its own: each
// answer is read from the live menu and action.
class MenuCheckItem final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MenuCheckItem(QMenu* menu, QAction* action) : menu_(menu), action_(action) {}

    bool isValid() const override { return menu_ && action_; }
    QObject* object() const override { return action_; }
    QWindow* window() const override { return menu_ ? menu_->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(menu_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override {
        if (!action_) return {};
        switch (t) {
            case QAccessible::Name: return withoutMnemonic(action_->text());
            case QAccessible::Accelerator: return action_->shortcut().toString(QKeySequence::NativeText);
            // QAction makes up a tool tip from its text when none is set; a tip that only repeats
            // the name is left out, so it is not read twice.
            case QAccessible::Description: return action_->toolTip() == withoutMnemonic(action_->text()) ? QString() : action_->toolTip();
            default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!menu_ || !action_) return {};
        // actionGeometry counts from the menu's corner, while accessibility clients expect screen
        // coordinates.
        const QRect r = menu_->actionGeometry(action_);
        return QRect(menu_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override {
        if (!action_) return QAccessible::CheckBox;
        const QActionGroup* group = action_->actionGroup();
        // The Speed items belong to no QActionGroup, since the main window moves their mark
        // itself; the "radioItem" property it sets on them makes them radio buttons here.
        const bool radio = (group && group->isExclusive()) || action_->property("radioItem").toBool();
        return radio ? QAccessible::RadioButton : QAccessible::CheckBox;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!menu_ || !action_) {
            s.invalid = true;
            return s;
        }
        s.checkable = true;
        s.checked = action_->isChecked();
        s.disabled = !action_->isEnabled();
        s.focusable = true;
        s.focused = menu_->activeAction() == action_;
        s.invisible = !action_->isVisible() || !menu_->isVisible();
        return s;
    }
    // The cast must be made here: the action interface is the second base, so its address differs
    // from that of the object, and a void pointer can't be adjusted later.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& name) override {
        if (!action_ || !action_->isEnabled()) return;
        // Both names do the same. trigger() takes the path of a mouse click, so the window's
        // handler runs and the check mark follows it.
        if (name == pressAction() || name == toggleAction()) action_->trigger();
    }
    QStringList keyBindingsForAction(const QString& name) const override {
        if (!action_ || name != pressAction() || action_->shortcut().isEmpty()) return {};
        return {action_->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    // Guarded pointers turn null when Qt deletes the menu or action, which a screen reader's
    // interface may outlive; hence the null tests above.
    QPointer<QMenu> menu_;
    QPointer<QAction> action_;
};

// Qt offers each object by class name, and nullptr passes it on to other factories. Only a
// checkable action that sits in a menu is taken; with several menus, the first one found becomes
// its parent.
QAccessibleInterface* menuItemFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QAction")) return nullptr;
    auto* action = static_cast<QAction*>(object);
    if (!action->isCheckable()) return nullptr;
    for (QObject* owner : action->associatedObjects()) {
        if (auto* menu = qobject_cast<QMenu*>(owner)) return new MenuCheckItem(menu, action);
    }
    return nullptr;
}

}  // namespace

// Qt keeps a factory once however often it is installed.
void installMenuItemAccessibility() { QAccessible::installFactory(menuItemFactory); }

}  // namespace zem
