// The window on its screen, with the whole game on the offscreen platform:
// Small Screen off gives a window that fits the screen's free area, each
// Zoom item offered shows the 1:1 picture n times, pixel for pixel, and full
// screen shows it at the largest whole number that fits, centred on black,
// the menu bar kept. The mouse control's screen geometry follows each one.
// The screen is the offscreen platform's own (800 x 800), or whatever a run
// gives it (tests/CMakeLists.txt runs these at 3840 x 2160 and at 1920 x
// 1080 with scale factors 1.5 and 2).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenuBar>
#include <QtMath>
#include <QScreen>
#include <QTest>
#include <string>

#include "assets/qt/qt_asset_source.h"
#include "display/scaled_copy.h"
#include "display/window_bounds.h"
#include "shell/menu_items.h"
#include "shell/qt/game_program.h"
#include "tests/ui/game_folder.h"

namespace zem {
namespace {

class WindowOnScreen : public testing::GameFolder {
protected:
    void SetUp() override {
        GameFolder::SetUp();
        program_ = std::make_unique<GameProgram>(assets_);
        program_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        QApplication::processEvents();
    }
    void TearDown() override {
        program_.reset();
        GameFolder::TearDown();
    }

    TZembrilote& window() { return program_->window(); }
    QWidget& view() { return *window().pictureView(); }
    QRect freeArea() { return window().screen()->availableGeometry(); }
    void choose(MenuItem id) {
        window().item(id)->trigger();
        QApplication::processEvents();
    }
    // What the view shows, pixel for pixel, against the display's image at
    // that zoom from that origin; every few pixels of the whole view.
    void expectShown(int zoom, QPoint origin, const std::string& what) {
        // Grabbed in the screen's own pixels: at a scale factor of 1.5 each
        // of the view's pixels is one or two of them, so sample the first.
        const QImage shown = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const qreal dpr = shown.devicePixelRatio();
        ASSERT_EQ(shown.width(), qRound(view().width() * dpr)) << what;
        const Surface& image = program_->display().window();
        int checked = 0;
        for (int y = 0; y < view().height(); y += 7) {
            for (int x = 0; x < view().width(); x += 5) {
                const QRgb got = shown.pixel(qCeil(x * dpr), qCeil(y * dpr)) & 0xffffff;
                const int ix = (x - origin.x()) / zoom;
                const int iy = (y - origin.y()) / zoom;
                const bool inside = x >= origin.x() && y >= origin.y() && ix < image.width() && iy < image.height();
                const QRgb want = inside ? image.pixel(ix, iy) & 0xffffff : 0;
                ASSERT_EQ(got, want) << what << " at " << x << "," << y;
                ++checked;
            }
        }
        EXPECT_GT(checked, 1000) << what;
    }
    void expectFits(const std::string& what) {
        EXPECT_TRUE(freeArea().contains(window().frameGeometry()))
            << what << ": the window " << window().frameGeometry().width() << "x"
            << window().frameGeometry().height() << " on a free area of " << freeArea().width() << "x"
            << freeArea().height();
    }
    void expectMouseGeometry(int zoom, QPoint origin, const std::string& what) {
        const ClientGeometry client = program_->platform().clientGeometry();
        const QPoint at = view().mapToGlobal(origin);
        EXPECT_EQ(client.zoom, zoom) << what;
        EXPECT_EQ(QPoint(client.originX, client.originY), at) << what;
    }

    QtAssetSource assets_;
    std::unique_ptr<GameProgram> program_;
};

TEST_F(WindowOnScreen, SmallScreenOffFitsTheScreenInWidthAndHeight) {
    EXPECT_TRUE(window().menuChecked(MenuItem::SmallScreen));
    EXPECT_EQ(view().size(), QSize(512, 344));
    choose(MenuItem::SmallScreen);
    EXPECT_FALSE(window().menuChecked(MenuItem::SmallScreen));
    const int shift = program_->display().scaleShift();
    const Surface& image = program_->display().window();
    EXPECT_EQ(view().size(), QSize(image.width(), image.height()));
    expectFits("Small Screen off");
    // As large as fits: the next larger mode would not.
    if (shift != kScale200) {
        const int larger = shift == kScaleOne ? kScale125 : shift == kScale125 ? kScale150 : kScale200;
        const QSize frame = window().frameGeometry().size() - view().size();
        const bool fitsLarger = scaledSize(512, larger) + frame.width() <= freeArea().width() &&
                                scaledSize(344, larger) + frame.height() <= freeArea().height();
        EXPECT_FALSE(fitsLarger) << "shift " << shift << " on " << freeArea().width() << "x" << freeArea().height();
    }
    expectShown(1, QPoint(), "Small Screen off");
    expectMouseGeometry(1, QPoint(), "Small Screen off");
    choose(MenuItem::SmallScreen);
    EXPECT_EQ(view().size(), QSize(512, 344));
}

TEST_F(WindowOnScreen, EachZoomOfferedShowsThePicturePixelForPixel) {
    // The Control menu offers the zooms whose window fits, no more.
    auto* control = window().topMenu(TopMenu::Control);
    QMetaObject::invokeMethod(control, "aboutToShow");
    int offered = 1;
    for (int n = kFirstZoom; n <= kLastZoom; ++n) {
        if (window().item(zoomItem(n))->isVisible()) offered = n;
    }
    for (int n = kFirstZoom; n <= kLastZoom; ++n) {
        EXPECT_EQ(window().item(zoomItem(n))->isVisible(), n <= offered) << n;
    }
    for (int n = kFirstZoom; n <= offered; ++n) {
        const std::string what = "zoom " + std::to_string(n);
        choose(zoomItem(n));
        EXPECT_TRUE(window().menuChecked(zoomItem(n))) << what;
        EXPECT_FALSE(window().menuChecked(MenuItem::SmallScreen)) << what;
        EXPECT_EQ(view().size(), QSize(512 * n, 344 * n)) << what;
        // The room's own drawing stays at 1:1: what the rules read back is unchanged.
        EXPECT_EQ(program_->display().scaleShift(), kScaleOne) << what;
        EXPECT_EQ(program_->display().window().width(), 512) << what;
        expectFits(what);
        expectShown(n, QPoint(), what);
        expectMouseGeometry(n, QPoint(), what);
    }
    // A larger zoom would not fit, beside the frame the window has now.
    const QSize frame = window().frameGeometry().size() - view().size();
    EXPECT_TRUE(512 * (offered + 1) + frame.width() > freeArea().width() ||
                344 * (offered + 1) + frame.height() > freeArea().height())
        << "zoom " << offered + 1 << " would fit as well";
    if (offered >= kFirstZoom) {
        // The checked zoom chosen again: back to the screen mode that fits.
        choose(zoomItem(offered));
        EXPECT_FALSE(window().menuChecked(zoomItem(offered)));
        EXPECT_EQ(view().size(), QSize(program_->display().window().width(), program_->display().window().height()));
        expectShown(1, QPoint(), "back from the zoom");
    }
}

TEST_F(WindowOnScreen, FullScreenCentresTheLargestWholeZoomOnBlackAndComesBack) {
    choose(MenuItem::SmallScreen);  // the window before: Small Screen off
    const QSize before = view().size();
    choose(MenuItem::FullScreen);
    QTest::qWait(50);
    EXPECT_TRUE(window().isFullScreen());
    EXPECT_TRUE(window().menuChecked(MenuItem::FullScreen));
    EXPECT_TRUE(window().menuBar()->isVisible()) << "the menus stay reachable";
    const QRect screen = window().screen()->geometry();
    EXPECT_EQ(window().geometry(), screen);
    const int zoom = std::max(1, std::min(view().width() / 512, view().height() / 344));
    EXPECT_EQ(zoom, largestZoomFor(screen.width(), screen.height() - window().menuBar()->height(), WindowFrame{}));
    const QPoint origin((view().width() - 512 * zoom) / 2, (view().height() - 344 * zoom) / 2);
    expectShown(zoom, origin, "full screen");
    expectMouseGeometry(zoom, origin, "full screen");
    EXPECT_EQ(program_->display().window().width(), 512);

    choose(MenuItem::FullScreen);
    QTest::qWait(50);
    EXPECT_FALSE(window().isFullScreen());
    EXPECT_FALSE(window().menuChecked(MenuItem::FullScreen));
    EXPECT_EQ(view().size(), before) << "back to the window as it was";
    expectFits("after full screen");
    expectShown(1, QPoint(), "after full screen");

    // Escape leaves full screen as well; in a window it is no shortcut.
    choose(MenuItem::FullScreen);
    QTest::qWait(50);
    ASSERT_TRUE(window().isFullScreen());
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window()));
    QTest::keyClick(&view(), Qt::Key_Escape);
    QTest::qWait(50);
    EXPECT_FALSE(window().isFullScreen());
    EXPECT_EQ(view().size(), before);
    EXPECT_FALSE(window().item(MenuItem::FullScreen)->shortcuts().contains(QKeySequence(Qt::Key_Escape)));
}

}  // namespace
}  // namespace zem
