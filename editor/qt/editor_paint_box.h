// pBox: the editor's room at 1:1, shown from the canvas surface; its mouse
// events go to the panel. It takes the focus only from the keyboard (a
// palette's Space, or Tab): then a cursor cell, moved by the arrows, is
// painted with the palette's tool by Space, and a screen reader hears the
// cell's place and what it holds. The palettes keep their tool meanwhile.
#pragma once

#include <QWidget>

namespace zem {

class TedPanel;

class EditorPaintBox : public QWidget {
    Q_OBJECT
public:
    EditorPaintBox(TedPanel& panel, QWidget* parent);

    // The keyboard cursor, counted from 1 like the room's cells.
    int cursorColumn() const { return column_; }
    int cursorRow() const { return row_; }
    // "Column c, row r: what is there", for the cursor's accessible cell.
    QString cursorText() const;
    TedPanel& panel() const { return panel_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void moveCursor(int column, int row);
    void announceCursor();

    TedPanel& panel_;
    int column_ = 1;
    int row_ = 1;
};

// Installs, once, the factory that gives the paint box its cursor cell.
void installPaintBoxAccessibility();

}  // namespace zem
