// The palettes' list interface; see palette_accessible.h.
#include "editor/qt/palette_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <map>

#include "editor/qt/palette_grid.h"

namespace zem {

namespace {

// One cell of a palette, by its index (column by column, as the room editor
// counts the wall palette's cells).
class PaletteCell final : public QAccessibleInterface {
public:
    PaletteCell(PaletteGrid* grid, int index) : grid_(grid), index_(index) {}

    bool isValid() const override { return !grid_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return grid_ ? grid_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (!grid_ || t != QAccessible::Name) return {};
        const QString name = grid_->cellTip ? grid_->cellTip(column(), row()) : QString();
        return name.isEmpty() ? PaletteGrid::tr("Empty") : name;
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!grid_) return {};
        const QRect cell = grid_->cellRect(column(), row());
        return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!grid_) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        const bool current = grid_->currentColumn() == column() && grid_->currentRow() == row();
        s.selected = current;
        s.focused = current && grid_->hasFocus();
        s.invisible = !grid_->isVisible();
        return s;
    }

private:
    int column() const { return grid_ ? index_ / grid_->rowCount() : 0; }
    int row() const { return grid_ ? index_ % grid_->rowCount() : 0; }

    QPointer<PaletteGrid> grid_;
    int index_;
};

class PaletteAccessible final : public QAccessibleWidget {
public:
    explicit PaletteAccessible(PaletteGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    ~PaletteAccessible() override {
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return grid()->columnCount() * grid()->rowCount(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = cells_.find(index);
        if (found == cells_.end()) {
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new PaletteCell(grid(), index));
            found = cells_.emplace(index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        int column = 0, row = 0;
        if (!grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)), column, row)) return nullptr;
        return child(column * grid()->rowCount() + row);
    }
    QAccessibleInterface* focusChild() const override {
        if (!grid()->hasFocus() || !grid()->hasCurrentCell()) return nullptr;
        return child(grid()->currentColumn() * grid()->rowCount() + grid()->currentRow());
    }

private:
    PaletteGrid* grid() const { return static_cast<PaletteGrid*>(widget()); }

    mutable std::map<int, QAccessible::Id> cells_;
};

QAccessibleInterface* paletteFactory(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<PaletteGrid*>(object)) return new PaletteAccessible(grid);
    return nullptr;
}

}  // namespace

void installPaletteAccessibility() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(paletteFactory);
}

void announcePaletteCell(PaletteGrid& grid) {
    if (!QAccessible::isActive() || !grid.hasCurrentCell()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
    if (!list) return;
    QAccessibleInterface* cell = list->child(grid.currentColumn() * grid.rowCount() + grid.currentRow());
    if (!cell) return;
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    if (grid.hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace zem
