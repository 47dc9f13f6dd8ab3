// The step wait's spin margin follows the lateness of the sleeps: about
// their 99th percentile plus a little, within its bounds and its share of
// the wait, and it forgets what left the window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "shell/wake_margin.h"

namespace zem {
namespace {

// Feeds runs of equal sleep latenesses, oldest first, into a fresh WakeMargin and compares the
// margin it gives for one wait length. Each table row pairs such a history with a wait and the
// expected result, all in microseconds.
struct Wakes {
    int count;
    std::int64_t latenessUs;
};

TEST(WakeMargin, FollowsTheLatenessSeen) {
    constexpr int kFull = WakeMargin::kWindow;
    constexpr std::int64_t kVeryFast = 10000, kNormal = 50000, kVerySlow = 150000;
    // Where no bound applies, the expected margin is the chosen lateness plus 50: 180 gives 230.
    // The cap is the larger of 500 and a 64th of the wait. For 10000 that is 500, as 10000 / 64 is
    // only 156; for 50000 it is 781, so 750 passes uncut.
    const struct {
        const char* what;
        std::vector<Wakes> wakes;
        std::int64_t waitUs;
        std::int64_t marginUs;
    } cases[] = {
        {"nothing seen yet", {}, kVeryFast, WakeMargin::kInitialUs},
        {"a few quick wakes keep the starting guess", {{5, 20}}, kVeryFast, WakeMargin::kInitialUs},
        {"a few slow wakes raise it at once", {{5, 400}}, kVeryFast, 450},
        {"steady wakes", {{kFull, 180}}, kVeryFast, 230},
        {"a single late wake is passed over", {{kFull - 1, 180}, {1, 1500}}, kNormal, 230},
        {"two late wakes count", {{kFull - 2, 180}, {2, 700}}, kNormal, 750},
        {"at most half a millisecond in a short wait", {{kFull, 1500}}, kVeryFast, 500},
        {"at most a 64th of a longer wait", {{kFull, 1500}}, kNormal, kNormal / 64},
        {"never more than the upper bound", {{kFull, 20000}}, kVerySlow, WakeMargin::kMaxUs},
        {"never less than the lower bound", {{kFull, 0}}, kVeryFast, WakeMargin::kMinUs},
        {"an early wake counts as on time", {{kFull, -40}}, kVeryFast, WakeMargin::kMinUs},
        {"late wakes are forgotten once out of the window", {{3, 1800}, {kFull, 120}}, kNormal, 170},
        {"the margin rises again when the machine gets busy", {{kFull, 120}, {kFull / 2, 350}}, kVeryFast, 400},
    };
    for (const auto& c : cases) {
        WakeMargin margin;
        // Order matters: the three wakes of 1800 come first, so the full window of 120 pushes them
        // out.
        for (const Wakes& w : c.wakes) {
            for (int i = 0; i < w.count; ++i) margin.wokeLate(w.latenessUs);
        }
        EXPECT_EQ(margin.marginUs(c.waitUs), c.marginUs) << c.what;
    }
}

}  // namespace
}  // namespace zem
