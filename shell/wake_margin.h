// How long before a step's deadline the step wait stops sleeping and starts
// watching the clock. A sleep wakes late by as much as the machine decides
// (a few hundred microseconds on an idle desktop, more under load), so the
// margin follows the lateness actually seen: about the 99th percentile of the
// last wakes, plus a little. One wake delayed by a busy moment then neither
// makes the next steps late nor keeps the wait spinning for long. On a
// machine so busy that wakes are milliseconds late, watching the clock longer
// hardly helps (the watching thread is put aside just the same) and costs a
// tenth of a core at the fastest speed, so the margin stops at half a
// millisecond.
#pragma once

#include <array>
#include <cstdint>

namespace zem {

class WakeMargin {
public:
    static constexpr std::int64_t kInitialUs = 300;  // before any wake was seen
    static constexpr std::int64_t kPadUs = 50;
    static constexpr std::int64_t kMinUs = 50;
    static constexpr std::int64_t kMaxUs = 500;
    static constexpr int kWindow = 128;  // the wakes the margin is taken over

    std::int64_t marginUs() const { return marginUs_; }

    // A sleep asked to end at some moment ended this much later.
    void wokeLate(std::int64_t latenessUs);

private:
    std::array<std::int32_t, kWindow> lateness_{};
    int seen_ = 0;  // up to kWindow
    int next_ = 0;
    std::int64_t marginUs_ = kInitialUs;
};

}  // namespace zem
