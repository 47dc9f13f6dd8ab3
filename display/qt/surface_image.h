// The window side of the display on Qt: QImage views of surfaces (no copy;
// the pixel layout is Format_RGB32's) and the widget that shows the
// display's window image and repaints exactly what the copies changed.
#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include "display/display.h"
#include "display/surface.h"

namespace zem {

// Shares the pixels: valid while the surface keeps its size and lives.
QImage imageOf(const Surface& surface);

// A copy of a QImage in any format as a surface.
Surface surfaceOf(const QImage& image);

// Shows a Display's window image (the display enlarges it itself to the
// screen mode's scale) and follows its size; the display's changes arrive
// through its listener. Changed rectangles are gathered and shown together
// by present(): one repaint, one flush to the window system however many
// objects moved. On top of that the view can zoom the image a whole number
// of times, pixel for pixel, and fill whatever size it is given (full
// screen), the image centred on black at the largest zoom that fits.
class SurfaceView : public QWidget, public WindowListener {
public:
    explicit SurfaceView(const Display& display, QWidget* parent = nullptr);

    void windowChanged(const Rect& windowRect) override;
    void windowResized(int width, int height) override;

    // n widget pixels per image pixel, the view sized to fit; 1 is the
    // display's own size.
    void setZoom(int zoom);
    // On: the view takes the size its window gives it and picks the zoom.
    void setFilling(bool on);
    int zoom() const { return zoom_; }
    bool filling() const { return filling_; }
    // Where the image's top-left pixel is in the view.
    QPoint imageOrigin() const { return origin_; }

    // Paints what changed since the last present, now. The platform calls it
    // before every wait, so a step's pixels are on the screen while it waits.
    void present();
    bool presentPending() const { return !pending_.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize imageSize() const;
    void fitToImage();     // the fixed size of the zoomed image, when not filling
    void placeImage();     // zoom and origin for the view's size, when filling
    QRect viewRect(const QRect& imageRect) const;

    const Display& display_;
    QRegion pending_;
    int zoom_ = 1;
    bool filling_ = false;
    QPoint origin_;
};

}  // namespace zem
