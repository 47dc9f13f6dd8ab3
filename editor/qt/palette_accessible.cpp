// The palettes' list interface; see palette_accessible.h.
#include "editor/qt/palette_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <map>

#include "editor/qt/accessible_leaf.h"
#include "editor/qt/palette_grid.h"

namespace zem {

namespace {

// One cell of a palette, by its index (column by column, as the room editor
// counts the wall palette's cells).
class PaletteCell final : public AccessibleLeaf<PaletteGrid> {
public:
    // The index is fixed for the cell's life; column and row are worked out from it on each call.
    PaletteCell(PaletteGrid* grid, int index) : AccessibleLeaf(grid), index_(index) {}

    // Only the Name text is answered. A cell without a tip is still called "Empty", so a screen
    // reader has something to say for it.
    QString text(QAccessible::Text t) const override {
        PaletteGrid* grid = widget();
        if (!grid || t != QAccessible::Name) return {};
        const QString name = grid->cellTip ? grid->cellTip(column(), row()) : QString();
        return name.isEmpty() ? PaletteGrid::tr("Empty") : name;
    }
    QRect rect() const override {
        PaletteGrid* grid = widget();
        if (!grid) return {};
        // cellRect is in the grid's own coordinates, while accessibility rectangles are in screen
        // coordinates.
        const QRect cell = grid->cellRect(column(), row());
        return QRect(grid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        PaletteGrid* grid = widget();
        QAccessible::State s;
        if (!grid) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        // A cell can be selected without being focused: the grid keeps its current cell while a
        // menu or the room's cursor has the focus.
        const bool current = grid->currentColumn() == column() && grid->currentRow() == row();
        s.selected = current;
        s.focused = current && grid->hasFocus();
        s.invisible = !grid->isVisible();
        return s;
    }

private:
    // Indexes run down each column first: with 24 rows, index 30 is column 1, row 6. Without a
    // widget both parts fall back to 0.
    int column() const { return widget() ? index_ / widget()->rowCount() : 0; }
    int row() const { return widget() ? index_ % widget()->rowCount() : 0; }

    int index_;
};

class PaletteAccessible final : public QAccessibleWidget {
public:
    explicit PaletteAccessible(PaletteGrid* grid) : QAccessibleWidget(grid, QAccessible::List) {}
    // The cells were registered with Qt one by one, so each has to be deleted by its id here.
    ~PaletteAccessible() override {
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return grid()->columnCount() * grid()->rowCount(); }
    // Cells are made on first request and remembered by id, so the same index gives the same
    // interface each time; indexOfChild compares pointers and relies on that.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        auto found = cells_.find(index);
        if (found == cells_.end()) {
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new PaletteCell(grid(), index));
            found = cells_.emplace(index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Only cells that child() has already made can be found; anything else gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : cells_) {
            if (QAccessible::accessibleInterface(id) == child) return index;
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        int column = 0, row = 0;
        if (!grid()->cellAt(grid()->mapFromGlobal(QPoint(x, y)), column, row)) return nullptr;
        // The same column-first numbering that PaletteCell takes apart again.
        return child(column * grid()->rowCount() + row);
    }
    QAccessibleInterface* focusChild() const override {
        // A grid without a current cell holds -1 for column and row, which must not reach the
        // index sum.
        if (!grid()->hasFocus() || !grid()->hasCurrentCell()) return nullptr;
        return child(grid()->currentColumn() * grid()->rowCount() + grid()->currentRow());
    }

private:
    PaletteGrid* grid() const { return static_cast<PaletteGrid*>(widget()); }

    // Mutable because child() is const but fills it on demand.
    mutable std::map<int, QAccessible::Id> cells_;
};

// Qt offers the factory objects of other classes too; null leaves those to other factories.
QAccessibleInterface* paletteFactory(const QString&, QObject* object) {
    if (auto* grid = qobject_cast<PaletteGrid*>(object)) return new PaletteAccessible(grid);
    return nullptr;
}

}  // namespace

// Qt keeps a factory once however often it is installed.
void installPaletteAccessibility() { QAccessible::installFactory(paletteFactory); }

void announcePaletteCell(PaletteGrid& grid) {
    // With no assistive technology listening, no interfaces are built.
    if (!QAccessible::isActive() || !grid.hasCurrentCell()) return;
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&grid);
    if (!list) return;
    QAccessibleInterface* cell = list->child(grid.currentColumn() * grid.rowCount() + grid.currentRow());
    if (!cell) return;
    QAccessibleEvent selection(cell, QAccessible::Selection);
    QAccessible::updateAccessibility(&selection);
    // Selection is reported in any case, focus only when the grid really has it.
    if (grid.hasFocus()) {
        QAccessibleEvent focus(cell, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

}  // namespace zem
