// QImage views of surfaces and the widget that shows the window image.
#include "display/qt/surface_image.h"

#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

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

QSize SurfaceView::imageSize() const { return QSize(display_.window().width(), display_.window().height()); }

QRect SurfaceView::viewRect(const QRect& r) const {
    return QRect(origin_ + r.topLeft() * zoom_, r.size() * zoom_);
}

void SurfaceView::windowChanged(const Rect& r) {
    const QRect rect = viewRect(QRect(r.left, r.top, r.width(), r.height()));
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

void SurfaceView::windowResized(int, int) {
    if (filling_) {
        placeImage();
    } else {
        fitToImage();
    }
    update();
}

void SurfaceView::setZoom(int zoom) {
    zoom_ = std::max(1, zoom);
    fitToImage();
    update();
}

void SurfaceView::setFilling(bool on) {
    filling_ = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        placeImage();
    } else {
        fitToImage();
    }
    update();
}

void SurfaceView::fitToImage() {
    if (filling_) return;
    origin_ = QPoint();
    const QSize image = imageSize();
    if (!image.isEmpty()) setFixedSize(image * zoom_);
}

void SurfaceView::placeImage() {
    const QSize image = imageSize();
    if (image.isEmpty()) return;
    // The largest whole number of times the image fits.
    zoom_ = std::max(1, std::min(width() / image.width(), height() / image.height()));
    origin_ = QPoint((width() - image.width() * zoom_) / 2, (height() - image.height() * zoom_) / 2);
}

void SurfaceView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (filling_) placeImage();
}

void SurfaceView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // The image is made at each paint: the display may have reallocated its
    // pixels since the last one (a screen-mode change).
    const QImage image = imageOf(display_.window());
    const QRect shown = image.isNull() ? QRect() : viewRect(image.rect());
    // Only the rectangles asked for, not their bounding box: the objects of
    // a step lie all over the room.
    for (const QRect& area : event->region()) {
        if (image.isNull()) {
            painter.fillRect(area, Qt::white);
            continue;
        }
        if (zoom_ == 1 && origin_.isNull()) {
            // One game pixel per widget pixel; the painter stays nearest-neighbour.
            painter.drawImage(area.topLeft(), image, area);
            continue;
        }
        // Around the picture (full screen): black.
        for (const QRect& margin : QRegion(area).subtracted(shown)) painter.fillRect(margin, Qt::black);
        const QRect inside = area.intersected(shown);
        if (inside.isEmpty()) continue;
        // Whole image pixels, each drawn as zoom x zoom widget pixels: the
        // painter samples nearest-neighbour (never SmoothPixmapTransform),
        // and the paint event's clip cuts the edges back to the area.
        const QPoint from = inside.topLeft() - origin_;
        const QPoint to = inside.bottomRight() - origin_;
        const QRect source(QPoint(from.x() / zoom_, from.y() / zoom_), QPoint(to.x() / zoom_, to.y() / zoom_));
        painter.drawImage(viewRect(source), image, source);
    }
}

}  // namespace zem
