// The window's screen modes, zooms and full screen; see window_zoom.h.
#include "shell/qt/window_zoom.h"

#include <QAction>
#include <QEvent>
#include <QKeySequence>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "base/geometry.h"
#include "shell/menu_items.h"

namespace zem {

WindowZoom::WindowZoom(TZembrilote& window, Display& display, SurfaceView& view)
    : window_(window), display_(display), view_(view) {
    window_.installEventFilter(this);
    // The Zoom items offered follow the screen and the frame the window
    // manager has given the window by the time the menu opens.
    connect(window_.topMenu(TopMenu::Control), &QMenu::aboutToShow, this, [this] { showMarks(); });
    followScreen();
}

QRect WindowZoom::area() const {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

WindowFrame WindowZoom::frame() const {
    // The window manager's frame is known once the window is shown; before,
    // only the menu bar is counted. At full screen there is none, and just
    // after it the window manager may not have put it back yet: the frame
    // the window last had stands in.
    const QRect inner = window_.geometry();
    const QRect outer = window_.frameGeometry();
    if (!window_.isFullScreen() && outer != inner) {
        decoration_ = WindowFrame{std::max(0, inner.left() - outer.left()), std::max(0, outer.bottom() - inner.bottom()),
                                  std::max(0, inner.top() - outer.top())};
    }
    const int menuBar = window_.menuBar()->isVisible() ? window_.menuBar()->height()
                                                       : window_.menuBar()->sizeHint().height();
    WindowFrame f = decoration_;
    f.captionMenuHeight += menuBar;
    return f;
}

int WindowZoom::largestZoom() const {
    const QRect a = area();
    return std::min(largestZoomFor(a.width(), a.height(), frame()), kLastZoom);
}

void WindowZoom::setUp() {
    const QRect a = area();
    const WindowBounds bounds = display_.setUpDisplay(a.width(), a.height(), frame());
    window_.move(a.x() + bounds.left, a.y() + bounds.top);
    showMarks();
}

void WindowZoom::applyScreenSize(bool small) {
    window_.item(MenuItem::SmallScreen)->setChecked(small);
    zoom_ = 1;
    fullScreen_ = false;
    apply();
}

void WindowZoom::zoomTo(int zoom) {
    const bool again = zoom == zoom_ && !fullScreen_;
    if (zoom > largestZoom()) return;  // an item the screen no longer holds
    zoom_ = again ? 1 : zoom;
    fullScreen_ = false;
    // A zoom is no small screen; back from it, the screen mode is the
    // enlargement that fits.
    window_.item(MenuItem::SmallScreen)->setChecked(false);
    apply();
}

void WindowZoom::toggleFullScreen() {
    fullScreen_ = !fullScreen_;
    apply();
}

void WindowZoom::imageResized(int width, int height) {
    view_.windowResized(width, height);
    if (!fullScreen_ && !applying_) window_.fitToPicture();
}

void WindowZoom::apply() {
    applying_ = true;
    const QRect a = area();
    const WindowFrame f = frame();
    if (fullScreen_) {
        // The picture at 1:1, enlarged by the view as far as the screen
        // below the menu bar allows; the menu bar stays for the mouse and Alt.
        display_.applyScreenSize(true, a.width(), a.height(), f);
        window_.setMinimumSize(0, 0);
        window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        view_.setFilling(true);
        window_.showFullScreen();
    } else {
        if (window_.isFullScreen()) window_.showNormal();
        view_.setFilling(false);
        zoom_ = std::min(zoom_, largestZoom());
        WindowBounds bounds;
        if (zoom_ > 1) {
            display_.applyScreenSize(true, a.width(), a.height(), f);
            view_.setZoom(zoom_);
            bounds = windowBoundsForPicture(kSurfaceWidth * zoom_, kSurfaceHeight * zoom_, a.width(), a.height(), f);
        } else {
            bounds = display_.applyScreenSize(window_.menuChecked(MenuItem::SmallScreen), a.width(), a.height(), f);
            view_.setZoom(1);
        }
        window_.fitToPicture();
        placeFrame(a.x() + bounds.left, a.y() + bounds.top);
    }
    applying_ = false;
    showMarks();
}

void WindowZoom::placeFrame(int x, int y) {
    // The window inside the frame the window manager draws, as last seen:
    // Qt's own move() counts the frame only once the window manager has
    // told it again, which it has not just after full screen.
    QWindow* handle = window_.windowHandle();
    if (handle != nullptr && window_.isVisible()) {
        handle->setPosition(x + decoration_.borderWidth, y + decoration_.captionMenuHeight);
    } else {
        window_.move(x, y);
    }
}

void WindowZoom::showMarks() {
    const int largest = largestZoom();
    for (int n = kFirstZoom; n <= kLastZoom; ++n) {
        QAction* item = window_.item(zoomItem(n));
        item->setVisible(n <= largest);
        item->setChecked(n == zoom_);
    }
    QAction* full = window_.item(MenuItem::FullScreen);
    full->setChecked(fullScreen_);
    // At full screen Escape leaves it too, as players expect; in a window
    // Escape stays the room's (a pause) and the menus'.
    const QKeySequence f11(QString::fromLatin1(menuRow(MenuItem::FullScreen).shortcut));
    full->setShortcuts(fullScreen_ ? QList<QKeySequence>{f11, QKeySequence(Qt::Key_Escape)} : QList<QKeySequence>{f11});
}

void WindowZoom::followScreen() {
    // A window moved to another screen, or a screen whose free area changed
    // (a resolution, a scale factor, a panel), gets the mode again so that
    // it still fits; full screen follows by itself.
    disconnect(watching_);
    if (QScreen* screen = window_.screen()) {
        watching_ = connect(screen, &QScreen::availableGeometryChanged, this, [this] { fitScreen(); });
    }
}

void WindowZoom::fitScreen() {
    // Only a window that no longer fits moves: one the player placed on a
    // screen where it fits stays where it is.
    if (fullScreen_ || !window_.isVisible()) return;
    if (!area().contains(window_.frameGeometry())) apply();
}

bool WindowZoom::eventFilter(QObject* object, QEvent* event) {
    if (object == &window_ && event->type() == QEvent::ScreenChangeInternal) {
        followScreen();
        fitScreen();
    }
    return QObject::eventFilter(object, event);
}

}  // namespace zem
