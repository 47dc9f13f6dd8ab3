// Raster operations, masked drawing, scaled copies to the window, the
// background pattern, wall tiles with shadows and the object passes.
#include <gtest/gtest.h>

#include "display/display.h"
#include "display/display_host.h"
#include "display/frame_tables.h"
#include "display/scaled_copy.h"
#include "display/surface.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/noisy_surface.h"
#include "tests/support/picture_fixtures.h"

namespace zem {
namespace {

using testing::fixturePictures;
using testing::noisy;

TEST(Surface, RasterOperationsAreBitExact) {
    // Each channel mixes set and clear bits, so a swapped operand or a missed inversion shows up.
    // For red, kAnd gives 0x12 & 0x3c = 0x10, while kNotOr inverts the source first: 0xed | 0x3c =
    // 0xfd. The & 0xff in the table drops the high bits that ~ sets on an int.
    const Pixel src = rgb(0x12, 0xf0, 0x0f);
    const Pixel dst = rgb(0x3c, 0x55, 0xaa);
    struct Case {
        RasterOp op;
        Pixel expected;
    };
    const Case cases[] = {
        {RasterOp::kCopy, src},
        {RasterOp::kAnd, rgb(0x12 & 0x3c, 0xf0 & 0x55, 0x0f & 0xaa)},
        {RasterOp::kNotOr, rgb((~0x12 | 0x3c) & 0xff, (~0xf0 | 0x55) & 0xff, (~0x0f | 0xaa) & 0xff)},
    };
    for (const Case& c : cases) {
        Surface s(3, 3, src);
        Surface d(4, 4, dst);
        // Source and destination are both 3 x 3, so nothing is stretched. Right and bottom are
        // exclusive: (3, 3) is the last pixel written, and (0, 0) lies just outside and must keep
        // its colour.
        copyArea(s, d, Rect{0, 0, 3, 3}, c.op, Rect{1, 1, 4, 4});
        EXPECT_EQ(d.pixel(2, 2), c.expected) << static_cast<int>(c.op);
        EXPECT_EQ(d.pixel(0, 0), dst) << static_cast<int>(c.op);
        EXPECT_EQ(d.pixel(3, 3) >> 24, 0xffu);  // stays opaque
    }
}

TEST(Surface, StretchIsNearestNeighbourAndCoversEverySourcePixel) {
    struct Case {
        int source;
        int target;
    };
    // The pairs cover enlarging by 2, 1.25 and 1.5, on tiny lengths and on the surface's own 344
    // and 512, plus one reduction to half. The reduction skips source pixels, so it is held only
    // to the range and order checks.
    const Case cases[] = {{4, 8}, {4, 5}, {4, 6}, {12, 24}, {344, 430}, {512, 768}, {24, 12}};
    for (const Case& c : cases) {
        int previous = -1;
        std::vector<int> uses(static_cast<std::size_t>(c.source), 0);
        for (int i = 0; i < c.target; ++i) {
            const int s = stretchSourceOffset(i, c.source, c.target);
            ASSERT_GE(s, 0);
            ASSERT_LT(s, c.source);
            // Offsets may repeat but never step back; otherwise parts of the picture would appear
            // out of order.
            EXPECT_GE(s, previous) << c.source << "->" << c.target;
            previous = s;
            ++uses[static_cast<std::size_t>(s)];
        }
        if (c.target >= c.source) {
            // The two bounds are the ratio rounded down and up. For 4 -> 5 they are 1 and 2; for 4
            // -> 8 both are 2, so each source pixel must appear exactly twice.
            for (int s = 0; s < c.source; ++s) {
                // Enlarging by at most 2 shows each source pixel once or twice.
                EXPECT_GE(uses[static_cast<std::size_t>(s)], c.target / c.source) << c.source << "->" << c.target;
                EXPECT_LE(uses[static_cast<std::size_t>(s)], (c.target + c.source - 1) / c.source);
            }
        }
    }
    // Doubling copies every pixel into a 2 x 2 block.
    const Surface src = noisy(6, 5);
    Surface dst(12, 10);
    copyArea(src, dst, src.bounds(), RasterOp::kCopy, dst.bounds());
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x) ASSERT_EQ(dst.pixel(x, y), src.pixel(x / 2, y / 2)) << x << "," << y;
    // Also when the destination hangs over the edges by an odd amount.
    Surface cut(9, 7, kBlack);
    // The target is still 12 x 10, exactly double, but three columns and one row fall outside.
    // Clipping must not restart the mapping at the visible edge: pixel (0, 0) is offset (3, 1) in
    // the target and so shows source pixel (1, 0).
    copyArea(src, cut, src.bounds(), RasterOp::kCopy, Rect{-3, -1, 9, 9});
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) ASSERT_EQ(cut.pixel(x, y), src.pixel((x + 3) / 2, (y + 1) / 2)) << x << "," << y;
}

// Drawing a sprite frame leaves every pixel outside its mask alone and shows
// the image exactly inside it, also when it is stretched.
TEST(MaskedDrawing, ChangesExactlyTheFigure) {
    const Surface& sheet = fixturePictures().get("hopman");
    const SpriteFrameTable table = buildSpriteFrameTable(kindTable());
    const FrameRects& frame = table.at(kHopman, 2, 3);
    for (int scale : {1, 2}) {
        // Noise underneath makes a stray write visible, which a plain background could hide.
        const Surface before = noisy(80, 80);
        Surface d = before;
        const Rect at{10, 20, 10 + 24 * scale, 20 + 24 * scale};
        drawMasked(sheet, frame, d, at);
        int figure = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                const bool inside = at.contains(x, y);
                const int sx = frame.image.left + (x - at.left) / scale;
                const int sy = frame.image.top + (y - at.top) / scale;
                // The mask lies 32 pixels to the right of its image in the sheet, and black there
                // means opaque. Testing inside first matters, because outside the target sx and sy
                // do not belong to this frame and must not be looked up.
                const bool opaque = inside && sheet.pixel(sx + 32, sy) == kBlack;
                const Pixel expected = opaque ? sheet.pixel(sx, sy) : before.pixel(x, y);
                ASSERT_EQ(d.pixel(x, y), expected) << "scale " << scale << " at " << x << "," << y;
                figure += opaque;
            }
        }
        // Without this, an empty mask would pass the loop above. The figure must cover over 100 of
        // the frame's 576 pixels, and proportionally more when doubled.
        EXPECT_GT(figure, 100 * scale * scale);
    }
}

// Records the rectangles reported to the listener, in window pixels rather than surface pixels, so
// at 2x they come out doubled.
struct WindowProbe : WindowListener {
    std::vector<Rect> changed;
    void windowChanged(const Rect& r) override { changed.push_back(r); }
};

// A display set up on a large desktop, in the 2x mode when asked.
struct DisplayFixture : ::testing::Test {
    Display display{fixturePictures()};
    WindowProbe probe;

    void SetUp() override {
        display.setWindowListener(&probe);
        display.buildTables(kindTable());
        display.setUpDisplay(1280, 1024, WindowFrame{});
    }
    // The fixture starts at 1x even on this desktop; passing false turns the small screen off and
    // lets the window grow to 2x.
    void enlarge() { display.applyScreenSize(false, 1280, 1024, WindowFrame{}); }
};

TEST_F(DisplayFixture, ScaledCopyWidensToFourPixelBlocks) {
    struct Case {
        int shift;
        Rect rect;
        Rect window;
    };
    // Widening happens on the surface, before scaling. At 1.5x, (25,37,49,59) first becomes
    // (24,36,52,60) and then (36,54,78,90). Multiples of four keep the edges whole at the
    // fractional scales too: 4 pixels become 5 at 1.25x and 6 at 1.5x.
    const Case cases[] = {
        // Union of (24,36,48,60) and (26,36,50,60), widened to (24,36,52,60).
        {kScaleOne, Rect{24, 36, 50, 60}, Rect{24, 36, 52, 60}},
        {kScale200, Rect{24, 36, 50, 60}, Rect{48, 72, 104, 120}},
        {kScale150, Rect{25, 37, 49, 59}, Rect{36, 54, 78, 90}},
        {kScale125, Rect{0, 0, 512, 344}, Rect{0, 0, 640, 430}},
        // An explosion on cell (1, 1) reaches past the surface; only the surface part is copied.
        {kScale200, Rect{-12, -12, 24, 24}, Rect{0, 0, 48, 48}},
        {kScaleOne, Rect{500, 330, 530, 360}, Rect{500, 328, 512, 344}},
    };
    const Surface source = noisy(kSurfaceWidth, kSurfaceHeight);
    for (const Case& c : cases) {
        Surface window(scaledSize(kSurfaceWidth, c.shift), scaledSize(kSurfaceHeight, c.shift), kBlack);
        EXPECT_EQ(copyScaled(source, window, c.rect, RasterOp::kCopy, c.shift), c.window);
        for (int y = 0; y < window.height(); ++y) {
            for (int x = 0; x < window.width(); ++x) {
                // Only the outside is checked here: the returned rectangle must account for every
                // pixel written.
                if (c.window.contains(x, y)) continue;
                ASSERT_EQ(window.pixel(x, y), kBlack) << "shift " << c.shift << " wrote " << x << "," << y;
            }
        }
    }
    // Neighbouring copies meet without a seam: two halves equal the whole.
    Surface whole(640, 430, kBlack), halves(640, 430, kBlack);
    // Columns 257 and 258 are in neither request, yet widening moves the left half's edge out to
    // 260 and the right half's back to 256. The halves therefore overlap, and both must choose the
    // same source pixel for a shared window column, whichever copy comes last.
    copyScaled(source, whole, Rect{0, 0, 512, 344}, RasterOp::kCopy, kScale125);
    copyScaled(source, halves, Rect{0, 0, 257, 344}, RasterOp::kCopy, kScale125);
    copyScaled(source, halves, Rect{259, 0, 512, 344}, RasterOp::kCopy, kScale125);
    EXPECT_EQ(whole, halves);
}

TEST_F(DisplayFixture, PatternTilesTheBackgroundWithTheLastRowCut) {
    display.drawBackground(0);
    EXPECT_EQ(display.background(), Surface(kSurfaceWidth, kSurfaceHeight, kWhite));
    display.drawBackground(13);
    const Surface& tile = fixturePictures().get("PAT_13");
    for (int y = 0; y < kSurfaceHeight; ++y)
        for (int x = 0; x < kSurfaceWidth; ++x)
            ASSERT_EQ(display.background().pixel(x, y), tile.pixel(x % 64, y % 64)) << x << "," << y;
    EXPECT_EQ(display.background().pixel(5, 343), tile.pixel(5, 23));  // 5 whole rows and 24 pixels

    // Restoring repaints exactly the rectangle, aligned to the pattern.
    const Surface clean = display.background();
    display.drawStone(1, 10, 10);
    display.drawStone(1, 11, 10);
    // This is cell (10, 10), as cells are 12 pixels wide and count from 1. Its corner is not on a
    // tile boundary: 108 % 64 = 44, so the repaint has to begin at column and row 44 of the
    // pattern.
    const Rect cell{108, 108, 120, 120};
    display.restoreBackground(cell);
    for (int y = 100; y < 130; ++y) {
        for (int x = 100; x < 140; ++x) {
            if (cell.contains(x, y)) {
                ASSERT_EQ(display.background().pixel(x, y), clean.pixel(x, y));
            }
        }
    }
    EXPECT_NE(display.background().pixel(126, 114), clean.pixel(126, 114));  // the neighbour stays

    // A pattern without a picture gives a plain white room.
    display.drawBackground(14);
    EXPECT_EQ(display.background(), Surface(kSurfaceWidth, kSurfaceHeight, kWhite));
    // Restoring must follow the same white fallback as drawing the whole background.
    display.restoreBackground(Rect{0, 0, 12, 12});
    EXPECT_EQ(display.background().pixel(0, 0), kWhite);
}

TEST_F(DisplayFixture, WallTilesCastTheShadowOfTheirGroup) {
    struct Case {
        int code;
        int dx;
        int dy;
    };
    // Grouped by shadow offset: two right and one down, then (2, 2), (1, 1) and (3, 2).
    const Case cases[] = {{1, 2, 1},  {3, 2, 1},  {46, 2, 1}, {37, 2, 2}, {42, 2, 2}, {44, 1, 1},
                          {47, 1, 1}, {4, 3, 2},  {33, 3, 2}, {36, 3, 2}, {43, 3, 2}};
    const Surface& muur = fixturePictures().get("muur");
    for (const Case& c : cases) {
        display.drawBackground(0);
        display.drawStone(c.code, 5, 4);  // cell (48, 36, 60, 48)
        // Each tile takes 24 columns in the sheet, 12 of image followed by 12 of mask. Code 3
        // starts at column 48 and its mask at column 60.
        const int imageLeft = 24 * (c.code - 1);
        auto opaque = [&](int x, int y) {  // mask of the tile at pixel (x, y) of the cell
            // The limits are needed because the loops and the shifted shadow lookup go beyond the
            // cell, where the sheet holds a neighbouring tile's columns.
            return x >= 0 && y >= 0 && x < 12 && y < 12 && muur.pixel(imageLeft + 12 + x, y) == kBlack;
        };
        // The area scanned is larger than the cell because a shadow may spill over its right and
        // bottom edges, by up to 3 and 2 pixels.
        for (int y = 30; y < 56; ++y) {
            for (int x = 40; x < 70; ++x) {
                const int cx = x - 48, cy = y - 36;
                Pixel expected = kWhite;
                // The order decides overlaps: the tile covers its own shadow, so black is expected
                // only where the shifted mask is set and the tile's own is not.
                if (opaque(cx, cy)) {
                    expected = muur.pixel(imageLeft + cx, cy);
                } else if (opaque(cx - c.dx, cy - c.dy)) {
                    expected = kBlack;
                }
                ASSERT_EQ(display.background().pixel(x, y), expected) << "code " << c.code << " at " << x << "," << y;
            }
        }
    }
    // The first codes beyond either end of the range 1 to 47; both must stop with the fatal text
    // instead of drawing.
    for (int bad : {0, 48}) {
        EXPECT_EQ(testing::fatalTextOf([&] { display.drawStone(bad, 1, 1); }), "programming errror in mkStone");
    }
}

TEST_F(DisplayFixture, ObjectPassesEraseDrawAndPresent) {
    enlarge();
    display.drawBackground(3);
    // The composition starts as an exact copy of the background, which makes every later
    // comparison between the two meaningful.
    display.composeAll();
    const Surface background = display.background();
    EXPECT_EQ(display.composition(), background);

    const Rect bounds{24, 36, 48, 60};
    display.drawFrame(kHopman, 1, 1, bounds);
    EXPECT_NE(display.composition(), background);
    probe.changed.clear();
    display.presentArea(bounds);
    ASSERT_EQ(probe.changed.size(), 1u);
    EXPECT_EQ(probe.changed[0], (Rect{48, 72, 96, 120}));
    // Samples the right-hand pixel of each 2 x 2 block, which a copy that failed to double would
    // get wrong.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            ASSERT_EQ(display.window().pixel(48 + 2 * x + 1, 72 + 2 * y), display.composition().pixel(24 + x, 36 + y));

    // Hiding the player shows the background in the window, not in the composition.
    display.blinkPlayer(false, bounds);
    // Window pixel (60, 84) is surface pixel (30, 42) at 2x, inside the player's bounds.
    EXPECT_EQ(display.window().pixel(60, 84), background.pixel(30, 42));
    display.blinkPlayer(true, bounds);
    EXPECT_EQ(display.window().pixel(60, 84), display.composition().pixel(30, 42));

    display.eraseArea(bounds);
    EXPECT_EQ(display.composition(), background);

    // The explosion's row 5 of a bomb sheet and frames past the picture's
    // edge draw nothing rather than reading outside it.
    display.drawFrame(kBom, 5, 1, Rect{100, 100, 112, 106});
    display.drawFrame(kExplosie, 1, 8, Rect{100, 100, 136, 136});
    EXPECT_EQ(display.composition(), background);

    // An explosion on the border is clipped to the surface.
    display.drawFrame(kExplosie, 1, 1, Rect{-12, -12, 24, 24});
    EXPECT_NE(display.composition(), background);
    // Erasing takes the same overhanging rectangle as drawing, so it has to clip in the same way
    // to remove every pixel.
    display.eraseArea(Rect{-12, -12, 24, 24});
    EXPECT_EQ(display.composition(), background);
}

// The rules' requests reach the display; sounds go on to the sound host.
TEST_F(DisplayFixture, HostCarriesOutDrawingAndPassesSoundsOn) {
    // Each kind of call adds its own offset, so one list shows both which method was called and
    // with what number: step sound 7 arrives as 207.
    struct Sounds : RoomHost {
        std::vector<int> heard;
        void playSound(int n) override { heard.push_back(n); }
        void playSoundSoft(int n) override { heard.push_back(100 + n); }
        void playStepSound(int n) override { heard.push_back(200 + n); }
        // Drawing must stop at the display. A forwarded call would add an entry here and break the
        // final count of three.
        void drawBackground(int) override { heard.push_back(-1); }
    } sounds;
    DisplayHost host(display, &sounds);
    host.playSound(9);
    host.playSoundSoft(4);
    host.playStepSound(7);
    EXPECT_EQ(sounds.heard, (std::vector<int>{9, 104, 207}));

    host.drawBackground(2);
    EXPECT_EQ(display.currentPattern(), 2);
    host.drawStone(10, 3, 3);
    // The stone goes into the background alone; composeAll carries it into the composition.
    host.composeAll();
    EXPECT_EQ(display.composition(), display.background());
    host.drawFrame(kPot, 4, 2, Rect{48, 48, 72, 72});
    EXPECT_NE(display.composition(), display.background());
    host.eraseArea(Rect{48, 48, 72, 72});
    EXPECT_EQ(display.composition(), display.background());
    host.updateStatusLine(120, 3);
    EXPECT_NE(display.composition(), display.background());  // the labels wait for the next composeAll
    host.composeAll();
    EXPECT_EQ(display.composition(), display.background());
    probe.changed.clear();
    host.presentArea(Rect{1, 1, 5, 5});
    host.presentAll();
    // At 1x window and surface coordinates agree, so (1,1,5,5) is only widened to multiples of
    // four, giving (0,0,8,8).
    EXPECT_EQ(probe.changed, (std::vector<Rect>{Rect{0, 0, 8, 8}, Rect{0, 0, 512, 344}}));
    // Takes the stone out of the background only. The composition still shows it, hence the
    // difference expected next.
    host.restoreBackground(cellRect(3, 3));
    EXPECT_NE(display.composition(), display.background());

    DisplayHost silent(display);  // no sound host: sounds are dropped
    silent.playSound(1);
    EXPECT_EQ(sounds.heard.size(), 3u);
}

}  // namespace
}  // namespace zem
