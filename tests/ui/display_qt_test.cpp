// The display's software pixels against Qt: the shared QImage view, PNG files
// as Qt reads them, and stretched raster copies as QPainter makes them.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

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

}  // namespace
}  // namespace zem
