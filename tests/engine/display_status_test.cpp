// Status fields, the bitmap font, the title picture and the window's size in
// both screen modes.
#include <gtest/gtest.h>

#include "display/display.h"
#include "display/font.h"
#include "display/scaled_copy.h"
#include "display/status_line.h"
#include "display/window_bounds.h"
#include "tests/support/picture_fixtures.h"

namespace zem {
namespace {

using testing::fixturePictures;

// Ink columns of a row of text: the black pixels inside rect.
int inkIn(const Surface& s, const Rect& rect, Pixel ink) {
    // Counts pixels of exactly the colour ink, which need not be black. Right and bottom are
    // exclusive, so a rect without width or height gives 0.
    int n = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x) n += s.pixel(x, y) == ink;
    return n;
}

TEST(Font, DigitsFitTheirSixPixelsAboveTheBaseline) {
    for (char c = '0'; c <= '9'; ++c) {
        const std::uint8_t* rows = glyphRows(c);
        // Here ink counts rows that hold any bit, not pixels. As nothing may be set from
        // kGlyphBaseline down, a total equal to it means the digit has no blank row above the
        // baseline.
        int ink = 0;
        for (int r = 0; r < kGlyphRows; ++r) {
            if (r >= kGlyphBaseline) {
                EXPECT_EQ(rows[r], 0) << c << " reaches below the baseline";
            }
            ink += rows[r] != 0;
        }
        EXPECT_EQ(ink, kGlyphBaseline) << c;
    }
    for (int c = 33; c < 127; ++c) {
        const std::uint8_t* rows = glyphRows(static_cast<char>(c));
        int bits = 0;
        for (int r = 0; r < kGlyphRows; ++r) bits += rows[r];
        EXPECT_GT(bits, 0) << static_cast<char>(c);
    }
    // Characters without a glyph share the rows of '?'; the pointers themselves are compared.
    // '\xe9' is negative where char is signed, so the lookup must not use it directly as an index.
    EXPECT_EQ(glyphRows('\x01'), glyphRows('?'));
    EXPECT_EQ(glyphRows('\xe9'), glyphRows('?'));
    for (int r = 0; r < kGlyphRows; ++r) EXPECT_EQ(glyphRows(' ')[r], 0);
}

TEST(StatusLine, BoxesFollowFromNumberPositionAndDigits) {
    ASSERT_NE(statusField(kScoreField), nullptr);
    ASSERT_NE(statusField(kSpadesField), nullptr);
    // The widths are six pixels a digit plus four for frame and margin: 6 x 6 + 4 = 40 here and 2
    // x 6 + 4 = 16 below.
    EXPECT_EQ(statusBox(*statusField(kScoreField)), (Rect{3, 3, 43, 15}));
    EXPECT_EQ(statusBox(*statusField(kSpadesField)), (Rect{483, 325, 499, 337}));
    EXPECT_EQ(statusField(2), nullptr);
    EXPECT_EQ(statusField(0), nullptr);
}

struct StatusFixture : ::testing::Test {
    Display display{fixturePictures()};
    void SetUp() override {
        display.buildTables(kindTable());
        display.setUpDisplay(1280, 1024, WindowFrame{});
        // Pattern 0 is plain white, so the black that the tests count comes from the status
        // drawing. Set-up starts at 1x, which lets them compare window and composition at the same
        // coordinates.
        display.drawBackground(0);
    }
};

TEST_F(StatusFixture, FieldsShowTheirValuesInsideFramedBoxes) {
    struct Case {
        int field;
        std::int32_t value;
        int digitsShown;
    };
    // The last number counts characters, so the minus sign makes -50 three.
    const Case cases[] = {
        {kScoreField, 0, 1}, {kScoreField, 999999, 6}, {kScoreField, -50, 3},
        {kSpadesField, 3, 1}, {kSpadesField, 10, 2},
    };
    for (const Case& c : cases) {
        // Status fields are painted into the background itself, so it is made white again for each
        // case. composeAll must follow, to clear the title picture or the last box from the
        // composition before the label is looked for there.
        display.drawBackground(0);
        display.composeAll();
        display.drawStatusField(c.value, c.field);
        const StatusField& f = *statusField(c.field);
        const Rect box = statusBox(f);
        const Surface& bg = display.background();
        for (int x = box.left; x < box.right; ++x) {
            ASSERT_EQ(bg.pixel(x, box.top), kBlack);
            ASSERT_EQ(bg.pixel(x, box.bottom - 1), kBlack);
        }
        for (int y = box.top; y < box.bottom; ++y) {
            ASSERT_EQ(bg.pixel(box.left, y), kBlack);
            ASSERT_EQ(bg.pixel(box.right - 1, y), kBlack);
        }
        // Each character lands in its own 6-pixel column from the number's x,
        // with a white pixel of margin all round inside the frame.
        const Rect inner{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
        for (int i = 0; i < f.digits; ++i) {
            const Rect column{f.numberX + 6 * i, inner.top + 1, f.numberX + 6 * i + 5, inner.bottom - 1};
            // Values are left-aligned: 3 in the spades field inks column 0 and leaves column 1
            // white.
            EXPECT_EQ(inkIn(bg, column, kBlack) > 0, i < c.digitsShown) << c.value << " column " << i;
        }
        EXPECT_EQ(inkIn(bg, Rect{inner.left, inner.top, inner.right, inner.top + 1}, kBlack), 0) << c.value;
        EXPECT_EQ(inkIn(bg, Rect{inner.left, inner.bottom - 1, inner.right, inner.bottom}, kBlack), 0) << c.value;
        EXPECT_EQ(inkIn(bg, Rect{inner.left, inner.top, inner.left + 1, inner.bottom}, kBlack), 0) << c.value;
        // The label is drawn beside the box, on the background only.
        const Rect label{f.labelX, f.labelY, f.labelX + textWidth(f.label), f.labelY + kStatusFace.cellHeight};
        // The label's rectangle may overlap the box, so only the part below the box (score) or
        // above it (spades) is counted; otherwise frame and digits could pass for label ink.
        const Rect labelOutside = c.field == kScoreField ? Rect{label.left, box.bottom, label.right, label.bottom}
                                                         : Rect{label.left, label.top, label.right, box.top};
        EXPECT_GT(inkIn(bg, labelOutside, kBlack), 20);
        EXPECT_EQ(inkIn(display.composition(), labelOutside, kBlack), 0);
        // The box reaches the composition and the window at once.
        for (int y = box.top; y < box.bottom; ++y)
            for (int x = box.left; x < box.right; ++x) {
                ASSERT_EQ(display.composition().pixel(x, y), bg.pixel(x, y));
                ASSERT_EQ(display.window().pixel(x, y), bg.pixel(x, y));
            }
    }
}

TEST_F(StatusFixture, DigitsPastTheBoxStayOnTheBackground) {
    display.drawStatusField(12345678, kScoreField);  // two digits too many
    const Rect spill{44, 5, 55, 14};  // right of the box widened to 4-pixel blocks
    EXPECT_GT(inkIn(display.background(), spill, kBlack), 0);
    // Redrawing repaints the box alone, so the spilled digits survive on the background. The
    // window misses them because the copy stops at x 44, the box's right edge of 43 rounded up to
    // a multiple of 4.
    display.drawStatusField(1, kScoreField);
    EXPECT_GT(inkIn(display.background(), spill, kBlack), 0);
    EXPECT_EQ(inkIn(display.window(), spill, kBlack), 0);
}

TEST_F(StatusFixture, TitlePictureCarriesTheVersionText) {
    EXPECT_EQ(versionText(), "version 1.5");
    const Surface& startup = fixturePictures().get("startup");
    Display fresh{fixturePictures()};
    // Set-up by itself puts the title picture into the composition; no tables need to be built
    // first.
    fresh.setUpDisplay(1280, 1024, WindowFrame{});
    const Rect text{40, 312, 40 + textWidth(versionText()), 324};
    int white = 0;
    for (int y = 0; y < kSurfaceHeight; ++y) {
        for (int x = 0; x < kSurfaceWidth; ++x) {
            const Pixel p = fresh.composition().pixel(x, y);
            if (y >= 342) {
                ASSERT_EQ(p, kWhite);  // the bottom two rows keep what was there
            } else if (!text.contains(x, y)) {
                ASSERT_EQ(p, startup.pixel(x, y)) << x << "," << y;
            } else {
                white += p == kWhite;
            }
        }
    }
    EXPECT_GT(white, 40);

    // Straight to the window at 2x: the text moves with the scale, its size does not.
    fresh.applyScreenSize(false, 1280, 1024, WindowFrame{});
    fresh.showTitlePicture("STARTUP");
    const Surface& w = fresh.window();
    EXPECT_EQ(w.pixel(0, 0), startup.pixel(0, 0));
    EXPECT_EQ(w.pixel(1023, 679), startup.pixel(511, 339));
    // The origin doubles from (40, 312) to (80, 624), but the width and the height of 12 do not.
    // The white count from the 1x pass is the measure that the letters kept their size.
    const Rect scaledText{80, 624, 80 + textWidth(versionText()), 636};
    EXPECT_EQ(inkIn(w, scaledText, kWhite), white);
}

TEST(WindowBounds, ScreenModesOnDesktopsOfThreeWidths) {
    const WindowFrame frame{4, 4, 42};
    struct Case {
        int desktopWidth;
        int desktopHeight;
        bool small;
        int shift;
        WindowBounds bounds;
    };
    const Case cases[] = {
        {600, 400, true, 16, {40, 3, 520, 394}},
        {600, 400, false, 16, {40, 3, 520, 394}},       // too narrow to enlarge: stays small
        {500, 300, false, 16, {0, 0, 520, 394}},        // larger than the desktop: placed at 0, 0
        {800, 600, false, 1, {12, 17, 776, 566}},       // 768 x 516
        {800, 600, true, 16, {140, 103, 520, 394}},     // and back to 512 x 344
        {1280, 1024, false, 0, {124, 143, 1032, 738}},  // 1024 x 688
        {700, 500, false, 2, {26, 10, 648, 480}},       // 640 x 430
        // Wide enough for more, but the height decides.
        {1920, 700, false, 1, {572, 67, 776, 566}},  // 2x would be 738 high
        {1280, 560, false, 2, {316, 40, 648, 480}},  // 1.5x would be 566 high
        {1100, 470, false, 16, {290, 38, 520, 394}},  // not even 1.25x: 1:1
    };
    for (const Case& c : cases) {
        const int shift = scaleShiftFor(c.small, c.desktopWidth, c.desktopHeight, frame);
        EXPECT_EQ(shift, c.shift) << c.desktopWidth << " small " << c.small;
        EXPECT_EQ(windowBoundsFor(shift, c.desktopWidth, c.desktopHeight, frame), c.bounds) << c.desktopWidth;
    }
    const WindowMetrics m{100, 50, 1, 42, 4, 4};
    EXPECT_EQ(surfaceToScreen(m, 10, 20), (Point{100 + 4 + 15, 50 + 42 + 4 + 30}));
}

// The screens players have, at the desktop scale factors they use: Qt
// gives the game the screen in logical pixels (the physical size divided by
// the factor). The frame is a menu bar of 22 pixels under a title bar of 22
// with 1-pixel borders; full screen keeps only the menu bar.
TEST(WindowBounds, EveryScreenAndScaleFactorGetsAWindowThatFits) {
    const WindowFrame frame{1, 1, 44};
    constexpr int kMenuBar = 22;
    struct Case {
        const char* screen;
        int width, height;  // logical
        int shift;          // Small Screen off
        int zoom;           // the largest Zoom item offered
        int fullScreen;     // F11's zoom
    };
    const Case cases[] = {
        {"1920x1080 at 1", 1920, 1080, 0, 3, 3},
        {"1920x1080 at 1.5", 1280, 720, 1, 1, 2},  // 2x would be 734 high
        {"1920x1080 at 2", 960, 540, 2, 1, 1},     // 1.5x would be 562 high
        {"3840x2160 at 1", 3840, 2160, 0, 6, 6},
        {"3840x2160 at 1.5", 2560, 1440, 0, 4, 4},  // 5x is 2 pixels too wide with the borders
        {"3840x2160 at 2", 1920, 1080, 0, 3, 3},
        {"1366x768 at 1", 1366, 768, 0, 2, 2},
        {"1280x1024 at 1", 1280, 1024, 0, 2, 2},
        {"1280x800 at 1.25", 1024, 640, 1, 1, 1},  // 1024 wide: 2x plus its borders is 1026
        {"800x600 at 1", 800, 600, 1, 1, 1},
        {"640x480 at 1", 640, 480, 16, 1, 1},  // 1.25x plus its borders is 642 wide
    };
    for (const Case& c : cases) {
        const int shift = scaleShiftFor(false, c.width, c.height, frame);
        EXPECT_EQ(shift, c.shift) << c.screen;
        const WindowBounds b = windowBoundsFor(shift, c.width, c.height, frame);
        EXPECT_LE(b.left + b.width, c.width) << c.screen;
        EXPECT_LE(b.top + b.height, c.height) << c.screen << ": the spades counter must stay on the screen";
        EXPECT_EQ(largestZoomFor(c.width, c.height, frame), c.zoom) << c.screen;
        const WindowBounds zoomed = windowBoundsForPicture(512 * c.zoom, 344 * c.zoom, c.width, c.height, frame);
        if (c.zoom > 1) {
            EXPECT_LE(zoomed.top + zoomed.height, c.height) << c.screen;
        }
        EXPECT_EQ(largestZoomFor(c.width, c.height - kMenuBar, WindowFrame{}), c.fullScreen) << c.screen;
    }
}

TEST(WindowBounds, DisplayFollowsTheScreenMode) {
    Display display{fixturePictures()};
    // With an empty frame the bounds are the bare 512 x 344, centred: (800 - 512) / 2 = 144.
    // Set-up stays at 1x although this desktop has room for 1.5x, until applyScreenSize asks for
    // it.
    const WindowBounds small = display.setUpDisplay(800, 600, WindowFrame{});
    EXPECT_EQ(display.scaleShift(), 16);
    EXPECT_EQ(small, (WindowBounds{144, 128, 512, 344}));
    EXPECT_EQ(display.window().width(), 512);
    display.applyScreenSize(false, 800, 600, WindowFrame{});
    EXPECT_EQ(display.scaleShift(), 1);
    // This call does more than compute: the frame passed here reappears in windowMetrics below,
    // though applyScreenSize was given an empty one, so it must come first. The window surface
    // keeps its 768 x 516, which excludes the frame.
    const WindowBounds framed = display.computeWindowBounds(false, 800, 600, WindowFrame{4, 4, 42});
    EXPECT_EQ(framed, (WindowBounds{12, 17, 776, 566}));
    const WindowMetrics m = display.windowMetrics(12, 17);
    EXPECT_EQ(surfaceToScreen(m, 100, 10), (Point{12 + 4 + 150, 17 + 42 + 4 + 15}));
    EXPECT_EQ(display.window().width(), 768);
    EXPECT_EQ(display.window().height(), 516);
    display.freeDisplay();
    EXPECT_TRUE(display.window().isNull());
    EXPECT_TRUE(display.composition().isNull());
    display.presentAll();  // harmless once freed
}

}  // namespace
}  // namespace zem
