// The editor's palette grids.
#include "editor/qt/palette_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include "display/qt/surface_image.h"
#include "editor/qt/palette_accessible.h"

namespace zem {

namespace {

// Alpha is dropped.
Pixel pixelOf(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }

}  // namespace

PaletteGrid::PaletteGrid(int columns, int rows, int cellSize, QWidget* parent)
    : QWidget(parent), columns_(columns), rows_(rows), cellSize_(cellSize) {
    installPaletteAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // Each cell brings its own grid line: 2 columns by 24 rows of 14 pixels make 30 by 360.
    setFixedSize(columns * (cellSize + 1), rows * (cellSize + 1));
}

// The step is one pixel more than the size: with 14-pixel cells, column 1 starts at 15 and is 14
// wide.
QRect PaletteGrid::cellRect(int column, int row) const {
    return QRect(column * (cellSize_ + 1), row * (cellSize_ + 1), cellSize_, cellSize_);
}

bool PaletteGrid::cellAt(const QPoint& point, int& column, int& row) const {
    // Tested before dividing, since integer division rounds towards zero and would put -5 in cell
    // 0. On false, column and row are left untouched.
    if (point.x() < 0 || point.y() < 0) return false;
    const int c = point.x() / (cellSize_ + 1);
    const int r = point.y() / (cellSize_ + 1);
    if (c >= columns_ || r >= rows_) return false;
    column = c;
    row = r;
    return true;
}

// Both go to -1 together, as hasCurrentCell looks at the column alone. No signal is sent, so
// listeners keep the tool last chosen.
void PaletteGrid::clearCurrentCell() {
    column_ = row_ = -1;
    update();
}

void PaletteGrid::setCurrent(int column, int row) {
    column_ = column;
    row_ = row;
    update();
    announcePaletteCell(*this);
    // Without the focus the cell changes and is announced, but no tool is chosen.
    if (hasFocus()) emit cellChosen(column, row);
}

bool PaletteGrid::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        int c = 0, r = 0;
        // c and r are set only when there is a tip function and the point hits a cell; otherwise
        // the tip stays empty and any shown one is hidden.
        const QString tip = cellTip && cellAt(help->pos(), c, r) ? cellTip(c, r) : QString();
        if (tip.isEmpty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // Given the cell's rectangle, Qt hides the tip once the pointer leaves that cell.
            QToolTip::showText(help->globalPos(), tip, this, cellRect(c, r));
        }
        return true;
    }
    return QWidget::event(event);
}

void PaletteGrid::paintEvent(QPaintEvent*) {
    const QPalette& pal = palette();
    // The whole surface gets the line colour first; the cells filled over it leave the lines
    // showing.
    pixels_.resize(width(), height(), pixelOf(pal.color(QPalette::Mid)));  // grid lines
    for (int c = 0; c < columns_; ++c) {
        for (int r = 0; r < rows_; ++r) {
            const QRect cell = cellRect(c, r);
            // The highlight needs the focus, so a cell kept for the room's cursor is current but
            // not highlighted.
            const bool selected = hasFocus() && c == column_ && r == row_;
            // QRect::right() is the last pixel inside: a cell at 15, 14 wide, gives 28, and adding
            // 1 gives the edge just past it, 29.
            fillRect(pixels_, Rect{cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1},
                     pixelOf(pal.color(selected ? QPalette::Highlight : QPalette::Button)));
            if (drawCell) drawCell(pixels_, c, r, cell.left() + 1, cell.top() + 1);
        }
    }
    QPainter painter(this);
    painter.drawImage(0, 0, imageOf(pixels_));
}

void PaletteGrid::mousePressEvent(QMouseEvent* event) {
    int c = 0, r = 0;
    if (!cellAt(event->position().toPoint(), c, r)) return;
    // A click chooses its cell even before the window has given the grid
    // the focus (the focus-in then finds it current).
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    column_ = c;
    row_ = r;
    update();
    announcePaletteCell(*this);
    // Emitted directly, since setCurrent would stay silent while the grid does not yet have the
    // focus.
    emit cellChosen(c, r);
}

void PaletteGrid::keyPressEvent(QKeyEvent* event) {
    // With no current cell the keys count from the first one, so Right then goes to column 1 if
    // there is one.
    int c = column_ < 0 ? 0 : column_;
    int r = row_ < 0 ? 0 : row_;
    switch (event->key()) {
        case Qt::Key_Left: c = c > 0 ? c - 1 : c; break;
        case Qt::Key_Right: c = c < columns_ - 1 ? c + 1 : c; break;
        case Qt::Key_Up: r = r > 0 ? r - 1 : r; break;
        case Qt::Key_Down: r = r < rows_ - 1 ? r + 1 : r; break;
        case Qt::Key_Space:
            // The tool must be chosen before toolTaken, whose handler in the panel moves the focus
            // to the room.
            if (!hasCurrentCell()) setCurrent(c, r);
            emit toolTaken();
            return;
        default: QWidget::keyPressEvent(event); return;
    }
    // Also reached when an arrow is stopped at the edge; the same cell is then announced and
    // chosen again.
    setCurrent(c, r);
}

namespace {

// A box or menu over the panel moves the window's focus, not the panel's:
// the palette keeps its cell, as it does when the box closes.
bool windowLevel(const QFocusEvent* event) {
    return event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
}

}  // namespace

void PaletteGrid::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // After a mouse focus the press handler sets the clicked cell itself. Other reasons, such as
    // Tab, start again at the first cell, which also chooses its tool.
    if ((windowLevel(event) || event->reason() == Qt::MouseFocusReason) && hasCurrentCell()) {
        update();
        return;
    }
    setCurrent(0, 0);
}

void PaletteGrid::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // The room's keyboard cursor paints with this palette's tool: it stays.
    const QWidget* next = QApplication::focusWidget();
    // A widget without this property gives an invalid variant, which reads as false.
    const bool toolGoesOn = next && next->property("keepsPaletteTool").toBool();
    if (windowLevel(event) || toolGoesOn) {
        // The cell stays current, but its highlight depends on the focus and has to be redrawn.
        update();
        return;
    }
    clearCurrentCell();
}

}  // namespace zem
