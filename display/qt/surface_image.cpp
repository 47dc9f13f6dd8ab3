// QImage views of surfaces and the widget that shows the window image.
#include "display/qt/surface_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace zem {

QImage imageOf(const Surface& surface) {
    if (surface.isNull()) return QImage();
    return QImage(reinterpret_cast<const uchar*>(surface.data()), surface.width(), surface.height(),
                  static_cast<qsizetype>(surface.width()) * static_cast<qsizetype>(sizeof(Pixel)), QImage::Format_RGB32);
}

Surface surfaceOf(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Surface s(rgb.width(), rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x) s.setPixel(x, y, kOpaque | line[x]);
    }
    return s;
}

SurfaceView::SurfaceView(const Display& display, QWidget* parent) : QWidget(parent), display_(display) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
    if (!display.window().isNull()) setFixedSize(display.window().width(), display.window().height());
}

void SurfaceView::windowChanged(const Rect& r) {
    const QRect rect(r.left, r.top, r.width(), r.height());
    pending_ += rect;
    // Should a change ever miss present(), the next event processing (a
    // dialog's included) still paints it; present() takes it along anyway.
    update(rect);
}

void SurfaceView::present() {
    if (pending_.isEmpty()) return;
    const QRegion area = pending_;
    pending_ = QRegion();
    repaint(area);
}

void SurfaceView::windowResized(int width, int height) {
    setFixedSize(width, height);
    update();
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The image is made at each paint: the display may have reallocated its
    // pixels since the last one (a screen-mode change).
    const QImage image = imageOf(display_.window());
    // Only the rectangles asked for, not their bounding box: the objects of
    // a step lie all over the room.
    for (const QRect& area : event->region()) {
        if (image.isNull()) {
            painter.fillRect(area, Qt::white);
        } else {
            // One game pixel per widget pixel; the painter stays nearest-neighbour.
            painter.drawImage(area.topLeft(), image, area);
        }
    }
}

}  // namespace zem
