// An owner-drawn palette of the room editor: a grid of picture cells with
// grid lines and no border. Its current cell, while it has the focus, is the
// editor's tool; taking the focus makes the first cell current (before a
// click moves it), losing it leaves no cell current.
#pragma once

#include <QWidget>
#include <functional>

#include "display/surface.h"

namespace zem {

class PaletteGrid : public QWidget {
    Q_OBJECT
public:
    // Cells of cellSize pixels, each followed by a one-pixel grid line.
    PaletteGrid(int columns, int rows, int cellSize, QWidget* parent = nullptr);

    // Draws one cell's picture; x, y is the cell's top-left corner.
    std::function<void(Surface& target, int column, int row, int x, int y)> drawCell;
    // The tool tip of a cell; empty for none.
    std::function<QString(int column, int row)> cellTip;

    bool hasCurrentCell() const { return column_ >= 0; }
    int currentColumn() const { return column_; }
    int currentRow() const { return row_; }
    int columnCount() const { return columns_; }
    int rowCount() const { return rows_; }
    void clearCurrentCell();
    // The cell at a point of the widget, or false between or outside cells.
    bool cellAt(const QPoint& point, int& column, int& row) const;
    QRect cellRect(int column, int row) const;

signals:
    // A cell became current while the grid has the focus.
    void cellChosen(int column, int row);
    // Space: the current cell's tool is to be taken to the room.
    void toolTaken();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setCurrent(int column, int row);

    int columns_;
    int rows_;
    int cellSize_;
    int column_ = -1;
    int row_ = -1;
    Surface pixels_;
};

}  // namespace zem
