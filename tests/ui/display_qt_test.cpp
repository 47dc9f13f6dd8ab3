// The display's software pixels against Qt: the shared QImage view, PNG files
// as Qt reads them, stretched raster copies as QPainter makes them, and the
// view that shows a step's changes in one repaint.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "display/display.h"
#include "display/png_writer.h"
#include "display/qt/surface_image.h"
#include "display/surface.h"
#include "tests/support/noisy_surface.h"

namespace zem {
namespace {

using testing::noisy;

TEST(DisplayQt, ImageSharesTheSurfacePixels) {
    const Surface s = noisy(13, 7);
    const QImage image = imageOf(s);
    ASSERT_EQ(image.format(), QImage::Format_RGB32);
    EXPECT_EQ(image.constBits(), reinterpret_cast<const uchar*>(s.data()));
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 13; ++x) ASSERT_EQ(image.pixel(x, y), s.pixel(x, y));
    EXPECT_EQ(surfaceOf(image), s);
    EXPECT_TRUE(imageOf(Surface()).isNull());
}

TEST(DisplayQt, PngFilesReadBackExactly) {
    // Tiny images, long runs (the longest matches), rows repeated at the
    // distance of a whole 2x row, and little repetition at all.
    Surface doubled(600, 200);
    copyArea(noisy(300, 100), doubled, Rect{0, 0, 300, 100}, RasterOp::kCopy, doubled.bounds());
    Surface speckled(211, 97);
    for (int y = 0; y < 97; ++y)
        for (int x = 0; x < 211; ++x) speckled.setPixel(x, y, rgb((x * x + y) % 251, (y * y * 7 + x) % 241, (x * y) % 239));
    for (const Surface& s : {noisy(1, 1), noisy(5, 3), Surface(700, 50, kWhite), doubled, speckled}) {
        const std::vector<std::uint8_t> png = encodePng(s);
        QImage image;
        ASSERT_TRUE(image.loadFromData(png.data(), static_cast<int>(png.size()), "PNG")) << s.width();
        EXPECT_EQ(surfaceOf(image), s) << s.width();
    }
}

// Masks and images must line up exactly as Qt's own nearest-neighbour
// stretching would put them, for every screen mode's enlargement.
TEST(DisplayQt, StretchedRasterCopiesMatchQPainter) {
    struct Op {
        RasterOp ours;
        QPainter::CompositionMode qt;
    };
    const Op ops[] = {{RasterOp::kCopy, QPainter::CompositionMode_Source},
                      {RasterOp::kAnd, QPainter::RasterOp_SourceAndDestination},
                      {RasterOp::kNotOr, QPainter::RasterOp_NotSourceOrDestination}};
    const Surface source = noisy(60, 44);
    const Rect from{4, 8, 52, 40};
    for (const Rect to : {Rect{0, 0, 60, 40}, Rect{6, 3, 78, 51}, Rect{10, 10, 106, 74}, Rect{2, 1, 26, 17}}) {
        for (const Op& op : ops) {
            Surface ours = noisy(120, 90);
            QImage theirs = imageOf(ours).copy();
            copyArea(source, ours, from, op.ours, to);
            {
                QPainter painter(&theirs);
                painter.setCompositionMode(op.qt);
                painter.drawImage(QRect(to.left, to.top, to.width(), to.height()), imageOf(source),
                                  QRect(from.left, from.top, from.width(), from.height()));
            }
            ASSERT_EQ(surfaceOf(theirs), ours) << "to " << to.width() << "x" << to.height() << " op "
                                               << static_cast<int>(op.ours);
        }
    }
}

// The view shows the display's current window image, also after a
// screen-mode change reallocates it, and takes the image's size.
TEST(DisplayQt, SurfaceViewShowsTheWindowImage) {
    PictureStore pictures;
    for (const PictureInfo& info : pictureTable()) pictures.set(info.name, noisy(info.width, info.height));
    Display display(pictures);
    display.setUpDisplay(1280, 1024, WindowFrame{});
    SurfaceView view(display);
    display.setWindowListener(&view);
    EXPECT_EQ(view.size(), QSize(512, 344));
    display.presentAll();
    EXPECT_EQ(surfaceOf(view.grab().toImage()), display.window());
    display.applyScreenSize(false, 1280, 1024, WindowFrame{});
    EXPECT_EQ(view.size(), QSize(1024, 688));
    EXPECT_EQ(surfaceOf(view.grab().toImage()), display.window());
}

// Counts the paints a widget gets and the region they covered.
struct PaintCounter : QObject {
    int paints = 0;
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }
};

// Passes the display's changes on to the view and keeps their union.
struct ChangeSpy : WindowListener {
    explicit ChangeSpy(SurfaceView& v) : view(v) {}
    void windowChanged(const Rect& r) override {
        changed += QRect(r.left, r.top, r.width(), r.height());
        view.windowChanged(r);
    }
    void windowResized(int width, int height) override { view.windowResized(width, height); }
    SurfaceView& view;
    QRegion changed;
};

// A shown view over a display with noisy pictures, settled: nothing pending.
class ShownView : public ::testing::Test {
protected:
    void SetUp() override {
        for (const PictureInfo& info : pictureTable()) pictures_.set(info.name, noisy(info.width, info.height));
        display.setWindowListener(&spy);
        display.setUpDisplay(1280, 1024, WindowFrame{});
        display.applyScreenSize(false, 1280, 1024, WindowFrame{});  // 2x: the rectangles are scaled
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        view.present();
        QApplication::processEvents();
        view.installEventFilter(&counter);
        spy.changed = QRegion();
    }

    // What the window system was last given for the view.
    Surface onScreen() { return surfaceOf(view.screen()->grabWindow(view.winId()).toImage()); }

    PictureStore pictures_;
    Display display{pictures_};
    SurfaceView view{display};
    ChangeSpy spy{view};
    PaintCounter counter;
};

// A step's changes all over the room reach the screen in one repaint of
// exactly their rectangles, and the screen then shows the window image.
TEST_F(ShownView, AStepsRectanglesArePresentedInOneRepaint) {
    // The composition holds the noisy title picture; erasing puts plain white there.
    display.drawBackground(0);
    for (int i = 0; i < 40; ++i) {
        const int left = (i * 97) % 480, top = (i * 61) % 300;
        const Rect r{left, top, left + 24, top + 24};
        display.eraseArea(r);
        display.presentArea(r);
    }
    EXPECT_EQ(counter.paints, 0) << "nothing is painted before the step presents";
    EXPECT_NE(onScreen(), display.window());
    EXPECT_TRUE(view.presentPending());
    view.present();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(counter.painted, spy.changed);
    EXPECT_GT(spy.changed.rectCount(), 10);
    EXPECT_FALSE(view.presentPending());
    EXPECT_EQ(onScreen(), display.window());
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1) << "the changes already shown are not painted again";
    view.present();
    EXPECT_EQ(counter.paints, 1) << "nothing pending, nothing painted";
}

// A change nobody presents is still painted by the next event processing.
TEST_F(ShownView, AChangeLeftUnpresentedIsPaintedByTheEventLoop) {
    display.drawBackground(0);  // plain white behind the noisy title
    display.blinkPlayer(false, Rect{100, 100, 124, 124});
    EXPECT_NE(onScreen(), display.window());
    QApplication::processEvents();
    EXPECT_EQ(counter.paints, 1);
    EXPECT_EQ(counter.painted, spy.changed);
    EXPECT_FALSE(spy.changed.isEmpty());
    EXPECT_EQ(onScreen(), display.window());
}

}  // namespace
}  // namespace zem
