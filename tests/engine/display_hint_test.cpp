// The hint's marks: drawn into the window picture only, at every scale, on
// top of every later copy into the window, pointing the way they say, and
// gone again without a trace when cleared.
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "display/hint_overlay.h"
#include "display/scaled_copy.h"
#include "playfield/kinds.h"
#include "tests/support/picture_fixtures.h"

namespace zem {
namespace {

using testing::fixturePictures;

struct Changes : WindowListener {
    std::vector<Rect> rects;
    void windowChanged(const Rect& r) override { rects.push_back(r); }
};

HintTrail sampleTrail() {
    HintTrail trail;
    trail.add({HintMark::kWait, 0, 10, 12});
    trail.add({HintMark::kStep, kRight, 11, 12});
    trail.add({HintMark::kStep, kRight, 12, 12});
    trail.add({HintMark::kStep, kUp, 12, 11});
    trail.add({HintMark::kThrow, kUp, 12, 10});
    return trail;
}

// The window pixels a trail may touch: its marks' rectangles, widened and scaled.
bool underAMark(const HintTrail& trail, int x, int y, int shift) {
    for (int i = 0; i < trail.count; ++i) {
        const Rect r = scaledRect(widenToFour(hintMarkRect(trail.marks[static_cast<std::size_t>(i)])), shift);
        if (r.contains(x, y)) return true;
    }
    return false;
}

class DisplayHint : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        display.buildTables(kindTable());
        display.setScaleShift(GetParam());
        display.setWindowListener(&changes);
        display.drawBackground(3);
        display.drawStone(5, 12, 9);
        display.composeAll();
        display.drawFrame(kHopman, 1, 1, cellRect(11, 12));
        display.presentAll();
        changes.rects.clear();
    }

    Display display{fixturePictures()};
    Changes changes;
};

TEST_P(DisplayHint, MarksGoIntoTheWindowOnlyAndLeaveWithoutATrace) {
    const int shift = GetParam();
    const Surface background = display.background();
    const Surface composition = display.composition();
    const Surface before = display.window();
    const HintTrail trail = sampleTrail();
    display.showHint(trail);

    EXPECT_EQ(display.background(), background);
    EXPECT_EQ(display.composition(), composition);
    const Surface& shown = display.window();
    int changed = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) == before.pixel(x, y)) continue;
            ++changed;
            ASSERT_TRUE(underAMark(trail, x, y, shift)) << x << "," << y;
        }
    }
    // Every mark shows, and the window was told where.
    const int cell = scaledSize(kCellSize, shift);
    EXPECT_GT(changed, trail.count * cell * cell / 8);
    EXPECT_FALSE(changes.rects.empty());
    for (const Rect& r : changes.rects) {
        EXPECT_TRUE(underAMark(trail, r.left, r.top, shift));
        EXPECT_TRUE(underAMark(trail, r.right - 1, r.bottom - 1, shift));
    }

    display.clearHint();
    EXPECT_EQ(display.window(), before);
    EXPECT_TRUE(display.hint().empty());
    display.presentAll();
    EXPECT_EQ(display.window(), before) << "cleared, a copy draws no mark again";

    // Quit puts the title in the room's place: no mark over it.
    display.showHint(trail);
    display.drawTitlePicture();
    display.presentAll();
    const Surface title = display.window();
    display.clearHint();
    display.presentAll();
    EXPECT_EQ(display.window(), title);
    EXPECT_TRUE(display.hint().empty());
}

TEST_P(DisplayHint, EveryCopyIntoTheWindowKeepsTheMarksOnTop) {
    const HintTrail trail = sampleTrail();
    display.showHint(trail);
    const Surface withMarks = display.window();
    // The room's own drawing goes on underneath: an object moves over the
    // marked cells, the player blinks, the whole picture is shown again.
    display.eraseArea(cellRect(11, 12));
    display.drawFrame(kHopman, 1, 2, Rect{132, 120, 156, 144});
    display.presentArea(Rect{120, 108, 168, 156});
    display.blinkPlayer(false, Rect{132, 120, 156, 144});
    display.blinkPlayer(true, Rect{132, 120, 156, 144});
    display.presentAll();
    const Surface& now = display.window();
    int differ = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x) differ += now.pixel(x, y) != withMarks.pixel(x, y);
    }
    EXPECT_GT(differ, 0) << "the object moved in the window";
    // Under the marks their own pixels, elsewhere the room's: as if the
    // marks had just been drawn over the room as it is now.
    const Surface kept = now;
    display.clearHint();
    display.showHint(trail);
    EXPECT_EQ(display.window(), kept);
}

INSTANTIATE_TEST_SUITE_P(Scales, DisplayHint, ::testing::Values(kScaleOne, kScale125, kScale150, kScale200));

TEST(HintOverlay, ArrowsPointTheWayTheyGoAndAThrowIsARing) {
    // At 2x a cell is 24 pixels; the arrow's head fills more of its half.
    for (const int direction : {kLeft, kRight, kUp, kDown}) {
        HintTrail trail;
        trail.add({HintMark::kStep, static_cast<std::uint8_t>(direction), 5, 5});
        Surface window(scaledSize(kSurfaceWidth, kScale200), scaledSize(kSurfaceHeight, kScale200), kWhite);
        drawHintMarks(window, trail, Rect{0, 0, kSurfaceWidth, kSurfaceHeight}, kScale200);
        const Rect r = scaledRect(hintMarkRect(trail.marks[0]), kScale200);
        int ahead = 0, behind = 0;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                if (window.pixel(x, y) == kWhite || window.pixel(x, y) == kBlack) continue;
                const int along = direction == kLeft ? r.right - 1 - x
                                  : direction == kRight ? x - r.left
                                  : direction == kUp ? r.bottom - 1 - y
                                                     : y - r.top;
                (along >= r.width() / 2 ? ahead : behind) += 1;
            }
        }
        EXPECT_GT(ahead, behind + 20) << "direction " << direction;
    }
    // A ring: its centre filled, a gap, then the ring; nothing in the corners.
    HintTrail ring;
    ring.add({HintMark::kThrow, kRight, 5, 5});
    Surface window(1024, 688, kWhite);
    drawHintMarks(window, ring, Rect{0, 0, kSurfaceWidth, kSurfaceHeight}, kScale200);
    const Rect r = scaledRect(hintMarkRect(ring.marks[0]), kScale200);
    EXPECT_EQ(r, (Rect{96, 96, 120, 120})) << "a throw marks the cell the item lands in";
    const int cx = r.left + 12, cy = r.top + 12;
    EXPECT_NE(window.pixel(cx, cy), kWhite);
    EXPECT_EQ(window.pixel(cx + 4, cy), kWhite);
    EXPECT_NE(window.pixel(cx + 8, cy), kWhite);
    EXPECT_EQ(window.pixel(r.left, r.top), kWhite);
    // Drawn again, nothing changes: copies may draw a mark over itself.
    const Surface once = window;
    drawHintMarks(window, ring, Rect{0, 0, kSurfaceWidth, kSurfaceHeight}, kScale200);
    EXPECT_EQ(window, once);
}

}  // namespace
}  // namespace zem
