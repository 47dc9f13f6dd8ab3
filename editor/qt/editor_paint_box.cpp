// The editor's paint box widget.
#include "editor/qt/editor_paint_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "display/qt/surface_image.h"
#include "editor/qt/ted_panel.h"

namespace zem {

// Shows the panel's canvas surface and passes mouse positions to the panel, which changes the room
// and asks for the repaint.
EditorPaintBox::EditorPaintBox(TedPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {
    setFocusPolicy(Qt::NoFocus);
    // The image fills the whole widget, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void EditorPaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, imageOf(panel_.canvas().surface()));
}

void EditorPaintBox::mousePressEvent(QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    panel_.pBoxMouseDown(p.x(), p.y());
}

void EditorPaintBox::mouseMoveEvent(QMouseEvent* event) {
    // Mouse tracking is off, so Qt sends moves only while a button is held.
    const QPoint p = event->position().toPoint();
    panel_.pBoxMouseMove(p.x(), p.y());
}

void EditorPaintBox::mouseReleaseEvent(QMouseEvent*) { panel_.pBoxMouseUp(); }

}  // namespace zem
