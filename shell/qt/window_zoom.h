// The main window's size on its screen: the two screen modes of Small
// Screen (1:1, or the enlargement that fits the screen's free area in width
// and height), a whole-number zoom of the 1:1 picture (Control > Zoom n x),
// and full screen (F11), the picture at the largest whole-number zoom
// centred on black below the menu bar. The display keeps drawing at its
// screen mode's scale; the zooms are the view's, pixel for pixel.
#pragma once

#include <QObject>
#include <QRect>

#include "display/display.h"
#include "display/qt/surface_image.h"
#include "display/window_bounds.h"
#include "shell/qt/main_window.h"

namespace zem {

class WindowZoom final : public QObject {
public:
    WindowZoom(TZembrilote& window, Display& display, SurfaceView& view);

    // At creation: the display in its start mode (1:1) and the window placed
    // in the middle of its screen's free area.
    void setUp();
    // Control > Small Screen, with the item's new check mark.
    void applyScreenSize(bool small);
    // Control > Zoom n x; the item checked already goes back to the screen mode.
    void zoomTo(int zoom);
    // Control > Full Screen, F11: on, or back to the window as it was.
    void toggleFullScreen();
    // The display's window image got a new size.
    void imageResized(int width, int height);

    bool fullScreen() const { return fullScreen_; }
    int zoom() const { return zoom_; }
    // The largest Zoom item the screen's free area holds (1: none).
    int largestZoom() const;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    QRect area() const;          // the free area of the window's screen
    WindowFrame frame() const;   // what the window adds around the picture
    void apply();                // size and place for the mode chosen
    void placeFrame(int x, int y);  // the window's frame at (x, y) of the screen
    void showMarks();            // the check marks and the Zoom items offered
    void followScreen();         // watches the free area of the window's screen
    void fitScreen();            // the window moved to another screen, or it changed

    TZembrilote& window_;
    Display& display_;
    SurfaceView& view_;
    int zoom_ = 1;  // 1: the screen mode Small Screen chose
    bool fullScreen_ = false;
    bool applying_ = false;
    QMetaObject::Connection watching_;
    mutable WindowFrame decoration_;  // the window manager's frame, as last seen
};

}  // namespace zem
