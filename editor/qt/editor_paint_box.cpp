// The editor's paint box widget and its keyboard cursor.
#include "editor/qt/editor_paint_box.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "display/qt/surface_image.h"
#include "editor/qt/accessible_leaf.h"
#include "editor/qt/ted_panel.h"
#include "base/geometry.h"

namespace zem {

namespace {

// The cell under the keyboard cursor, as one child of the room.
class CursorCell final : public AccessibleLeaf<EditorPaintBox> {
public:
    explicit CursorCell(EditorPaintBox* box) : AccessibleLeaf(box) {}
    QString text(QAccessible::Text t) const override {
        return widget() && t == QAccessible::Name ? widget()->cursorText() : QString();
    }
    // Accessible rectangles are in screen coordinates, so the cell's corner is mapped from the
    // widget.
    QRect rect() const override {
        const EditorPaintBox* box = widget();
        if (!box) return {};
        const Rect r = cellRect(box->cursorColumn(), box->cursorRow());
        return QRect(box->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        const EditorPaintBox* box = widget();
        QAccessible::State s;
        // The interface can outlive its widget; it then reports itself invalid instead of reading
        // the cursor.
        if (!box) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.focused = box->hasFocus();
        s.selectable = true;
        // This one child stands for whichever cell the cursor is on, so it is selected at every
        // position.
        s.selected = true;
        return s;
    }
};

class PaintBoxAccessible final : public QAccessibleWidget {
public:
    // Registering hands the cell to Qt's accessibility cache, which owns it from then on; only its
    // id is kept here, and the destructor removes the cell through that id.
    explicit PaintBoxAccessible(EditorPaintBox* box)
        : QAccessibleWidget(box, QAccessible::Canvas), cell_(QAccessible::registerAccessibleInterface(new CursorCell(box))) {}
    ~PaintBoxAccessible() override { QAccessible::deleteAccessibleInterface(cell_); }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::accessibleInterface(cell_) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // Both sides come from the same cache entry, so comparing pointers is enough.
        return child == QAccessible::accessibleInterface(cell_) ? 0 : -1;
    }
    QAccessibleInterface* focusChild() const override { return widget()->hasFocus() ? child(0) : nullptr; }

private:
    QAccessible::Id cell_;
};

QAccessibleInterface* paintBoxFactory(const QString&, QObject* object) {
    // Qt asks the installed factories about objects of other classes too; a null result leaves
    // those to the next factory.
    if (auto* box = qobject_cast<EditorPaintBox*>(object)) return new PaintBoxAccessible(box);
    return nullptr;
}

}  // namespace

// Qt keeps a factory once however often it is installed.
void installPaintBoxAccessibility() { QAccessible::installFactory(paintBoxFactory); }

EditorPaintBox::EditorPaintBox(TedPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    installPaintBoxAccessibility();
    // Tab and a palette's Space reach it; a click never takes the focus
    // from the palette whose cell is the tool.
    setFocusPolicy(Qt::TabFocus);
    setProperty("keepsPaletteTool", true);
    // Qt no longer clears the background before a paint, so paintEvent has to cover the widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString EditorPaintBox::cursorText() const {
    // The description is filled in last, so a percent sign followed by a digit inside it is not
    // taken for a place marker.
    return tr("Column %1, row %2: %3").arg(column_).arg(row_).arg(panel_.cellDescription(column_, row_));
}

void EditorPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The image shares the canvas pixels without copying them. The cursor is painted over it on
    // the widget only and never enters the surface, so moving it takes just a repaint.
    painter.drawImage(0, 0, imageOf(panel_.canvas().surface()));
    if (!hasFocus()) return;
    // The cursor: a light frame inside a dark one, seen on sky and on earth.
    const Rect r = cellRect(column_, row_);
    const QRect cell(r.left, r.top, r.right - r.left, r.bottom - r.top);
    painter.setPen(QPen(Qt::black, 1));
    // With a one-pixel pen, drawRect reaches one pixel beyond the rectangle's width and height. A
    // 12-pixel cell at x = 24 gets dark lines at 23 and 36, just outside it, and yellow ones at 24
    // and 35, on its own edge.
    painter.drawRect(cell.adjusted(-1, -1, 0, 0));
    painter.setPen(QPen(Qt::yellow, 1));
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
}

void EditorPaintBox::mousePressEvent(QMouseEvent* event) {
    // The canvas is drawn at (0, 0) unscaled, so widget positions are canvas pixels and need no
    // conversion.
    const QPoint p = event->position().toPoint();
    panel_.pBoxMouseDown(p.x(), p.y());
}

void EditorPaintBox::mouseMoveEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    panel_.pBoxMouseMove(p.x(), p.y());
}

void EditorPaintBox::mouseReleaseEvent(QMouseEvent*) { panel_.pBoxMouseUp(); }

// Keys handled here return without reaching the base class, so an arrow pressed at the room's edge
// is still used up and does not move on to a parent widget.
void EditorPaintBox::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Left: moveCursor(column_ - 1, row_); return;
        case Qt::Key_Right: moveCursor(column_ + 1, row_); return;
        case Qt::Key_Up: moveCursor(column_, row_ - 1); return;
        case Qt::Key_Down: moveCursor(column_, row_ + 1); return;
        case Qt::Key_Space: {
            // A click on the cursor's cell: the tool is painted there, or
            // the object there erased, as the mouse would.
            const Rect r = cellRect(column_, row_);
            // Six pixels in from the corner is the middle of a 12-pixel cell, well away from its
            // neighbours.
            panel_.pBoxMouseDown(r.left + 6, r.top + 6);
            // The release follows at once, so the panel gets a complete click and not the start of
            // a drag.
            panel_.pBoxMouseUp();
            update();
            // The cursor has not moved, but the cell's description may have changed with its
            // contents.
            announceCursor();
            return;
        }
        default: QWidget::keyPressEvent(event);
    }
}

void EditorPaintBox::moveCursor(int column, int row) {
    // Callers pass the wanted position unchecked: Left in column 1 asks for column 0 and gets 1
    // again, which the comparison below turns into no repaint and no announcement.
    column = std::clamp(column, 1, kRoomColumns);
    row = std::clamp(row, 1, kRoomRows);
    if (column == column_ && row == row_) return;
    column_ = column;
    row_ = row;
    update();
    announceCursor();
}

void EditorPaintBox::announceCursor() {
    if (!QAccessible::isActive()) return;
    // The query creates the interface through the factory if there is none yet; its child 0 is the
    // cursor cell.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(this);
    QAccessibleInterface* cell = box ? box->child(0) : nullptr;
    if (!cell) return;
    // The same child serves every cell, so a move shows only in its name; that is reported before
    // the focus event.
    QAccessibleEvent name(cell, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleEvent focus(cell, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void EditorPaintBox::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The cursor is drawn only with focus, so gaining it needs a repaint, and losing it another to
    // remove the frames.
    update();
    announceCursor();
}

void EditorPaintBox::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

}  // namespace zem
