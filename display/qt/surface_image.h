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

// Shows a Display's window image 1:1 (the display enlarges it itself) and
// follows its size; the display's changes arrive through its listener.
// Changed rectangles are gathered and shown together by present(): one
// repaint, one flush to the window system however many objects moved.
class SurfaceView : public QWidget, public WindowListener {
public:
    explicit SurfaceView(const Display& display, QWidget* parent = nullptr);

    void windowChanged(const Rect& windowRect) override;
    void windowResized(int width, int height) override;

    // Paints what changed since the last present, now. The platform calls it
    // before every wait, so a step's pixels are on the screen while it waits.
    void present();
    bool presentPending() const { return !pending_.isEmpty(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Display& display_;
    QRegion pending_;
};

}  // namespace zem
