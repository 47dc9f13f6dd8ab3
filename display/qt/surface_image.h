// The window side of the display on Qt: QImage views of surfaces (no copy;
// the pixel layout is Format_RGB32's) and the link that keeps the main
// window's picture showing the display's window image.
#pragma once

#include <QImage>
#include <functional>

#include "display/display.h"
#include "display/surface.h"

namespace zem {

class PictureView;

// Shares the pixels: valid while the surface keeps its size and lives.
QImage imageOf(const Surface& surface);

// A copy of a QImage in any format as a surface.
Surface surfaceOf(const QImage& image);

// Passes the display's window changes to the picture widget: a changed part
// is repainted at once, a new size hands over the new pixels and calls
// resized (the main window fixes its client area there), a caption goes to
// captionChanged.
class PictureLink : public WindowListener {
public:
    PictureLink(const Display& display, PictureView& view) : display_(display), view_(view) {}

    std::function<void(int width, int height)> resized;
    std::function<void(const std::string& text)> caption;

    // Hands the current window image to the view (after setUpDisplay).
    void attach();

    void windowChanged(const Rect& windowRect) override;
    void windowResized(int width, int height) override;
    void captionChanged(const std::string& text) override;

private:
    const Display& display_;
    PictureView& view_;
};

}  // namespace zem
