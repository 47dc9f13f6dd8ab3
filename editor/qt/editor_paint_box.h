// pBox: the editor's room at 1:1, shown from the canvas surface; its mouse
// events go to the panel. It never takes the focus from a palette.
#pragma once

#include <QWidget>

namespace zem {

class TedPanel;

class EditorPaintBox : public QWidget {
    Q_OBJECT
public:
    EditorPaintBox(TedPanel& panel, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TedPanel& panel_;
};

}  // namespace zem
