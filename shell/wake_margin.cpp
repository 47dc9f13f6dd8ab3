// The step wait's spin margin; see wake_margin.h.
#include "shell/wake_margin.h"

#include <algorithm>

namespace zem {

std::int64_t WakeMargin::marginUs(std::int64_t waitUs) const {
    return std::min(estimateUs_, std::max(kAlwaysAllowedUs, waitUs / kShareOfWait));
}

void WakeMargin::wokeLate(std::int64_t latenessUs) {
    const std::int64_t late = std::clamp<std::int64_t>(latenessUs, 0, kMaxUs);
    lateness_[static_cast<std::size_t>(next_)] = static_cast<std::int32_t>(late);
    next_ = (next_ + 1) % kWindow;
    if (seen_ < kWindow) ++seen_;
    // The largest two of the window: the second is about the 99th percentile
    // of 128, so a single outlier does not count.
    std::int32_t first = 0, second = 0;
    for (int i = 0; i < seen_; ++i) {
        const std::int32_t v = lateness_[static_cast<std::size_t>(i)];
        if (v > first) {
            second = first;
            first = v;
        } else if (v > second) {
            second = v;
        }
    }
    // Until a fair number of wakes was seen, the largest one and the
    // starting guess both count.
    const std::int64_t seenLate = seen_ < kWindow / 8 ? std::max<std::int64_t>(first, kInitialUs - kPadUs) : second;
    estimateUs_ = std::clamp(seenLate + kPadUs, kMinUs, kMaxUs);
}

}  // namespace zem
