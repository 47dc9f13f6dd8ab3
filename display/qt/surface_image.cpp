// QImage views of surfaces and the link to the picture widget.
#include "display/qt/surface_image.h"

#include "shell/qt/picture_view.h"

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

void PictureLink::attach() {
    const Surface& w = display_.window();
    view_.setPixels(w.isNull() ? nullptr : w.data(), w.width(), w.height());
    if (resized && !w.isNull()) resized(w.width(), w.height());
}

void PictureLink::windowChanged(const Rect& r) {
    // Painted now, so a step's pixels are on the screen before its wait.
    view_.showArea(QRect(r.left, r.top, r.width(), r.height()));
}

void PictureLink::windowResized(int, int) { attach(); }

void PictureLink::captionChanged(const std::string& text) {
    if (caption) caption(text);
}

}  // namespace zem
