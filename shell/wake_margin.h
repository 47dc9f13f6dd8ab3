// How long before a step's deadline the step wait stops sleeping and starts
// watching the clock. A sleep wakes late by as much as the machine decides
// (a few hundred microseconds on an idle desktop, milliseconds on a busy
// one), so the margin follows the lateness actually seen: about the 99th
// percentile of the last wakes, plus a little. One wake delayed by a busy
// moment then neither makes the next steps late nor keeps the wait spinning
// for long. Watching the clock costs a core while it lasts, so it never takes
// more than a 64th of the wait, or half a millisecond when that is more.
#pragma once

#include <array>
#include <cstdint>

namespace zem {

class WakeMargin {
public:
    static constexpr std::int64_t kInitialUs = 300;  // before any wake was seen
    static constexpr std::int64_t kPadUs = 50;
    static constexpr std::int64_t kMinUs = 50;
    static constexpr std::int64_t kMaxUs = 2000;
    static constexpr std::int64_t kAlwaysAllowedUs = 500;
    static constexpr std::int64_t kShareOfWait = 64;
    static constexpr int kWindow = 128;  // the wakes the margin is taken over

    // The margin for a wait of this length.
    std::int64_t marginUs(std::int64_t waitUs) const;

    // A sleep asked to end at some moment ended this much later.
    void wokeLate(std::int64_t latenessUs);

private:
    std::array<std::int32_t, kWindow> lateness_{};
    int seen_ = 0;  // up to kWindow
    int next_ = 0;
    std::int64_t estimateUs_ = kInitialUs;
};

}  // namespace zem
