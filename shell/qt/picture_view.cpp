// The picture widget; see picture_view.h.
#include "shell/qt/picture_view.h"

#include <QPaintEvent>
#include <QPainter>

namespace zem {

// Shows a caller's pixel buffer: setPixels wraps it, showArea forces a paint before it returns,
// and paintEvent copies the exposed rectangle from the same position in the image.
PictureView::PictureView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureView::setPixels(const std::uint32_t* pixels, int width, int height) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        image_ = QImage();
    } else {
        // The stride of width * 4 bytes needs rows packed without padding: 320 pixels make 1280
        // bytes.
        image_ = QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4, QImage::Format_RGB32);
    }
    update();
}

void PictureView::showArea(const QRect& area) {
    if (area.isEmpty()) {
        repaint();
    } else {
        repaint(area);
    }
}

void PictureView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (image_.isNull()) {
        // WA_OpaquePaintEvent stops Qt from clearing the area first, so it is filled here.
        painter.fillRect(area, Qt::white);
        return;
    }
    // One game pixel per widget pixel; the painter stays nearest-neighbour.
    painter.drawImage(area.topLeft(), image_, area);
}

}  // namespace zem
