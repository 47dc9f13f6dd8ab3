// The timing log; see timing_log.h.
#include "shell/qt/timing_log.h"

#include <QEvent>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "shell/room_loop.h"

namespace zem {

namespace {
// Steps past this cap are dropped. At a step delay of 50 ms it lasts about 25,000 seconds, nearly
// seven hours.
constexpr std::size_t kMaxSteps = 500000;
}

TimingLog::TimingLog(QWidget* picture, RoomLoop& loop, const World& world) : world_(world) {
    const char* path = std::getenv("ZEMBRILOTE_TIMING");
    // Unset or empty leaves path_ empty, which the destructor takes as off.
    if (path == nullptr || *path == '\0') return;
    path_ = path;
    steps_.reserve(kMaxSteps);
    picture->installEventFilter(this);
    loop.setStepObserver(&TimingLog::stepEnded, this);
}

TimingLog::~TimingLog() {
    if (path_.empty()) return;
    std::FILE* out = std::fopen(path_.c_str(), "w");
    if (out == nullptr) return;
    std::fprintf(out, "paint %lld\n", static_cast<long long>(firstPaintNs_));
    for (const Step& s : steps_) std::fprintf(out, "step %lld %d\n", static_cast<long long>(s.us), s.delay);
    std::fclose(out);
}

// Zero marks no paint seen yet, so later paints keep the first stamp. The base call's result lets
// the paint go on to the widget.
bool TimingLog::eventFilter(QObject* object, QEvent* event) {
    if (event->type() == QEvent::Paint && firstPaintNs_ == 0) {
        firstPaintNs_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    }
    return QObject::eventFilter(object, event);
}

// Rewinding waits through waitForStep too, so its steps are logged as well. The size check keeps
// push_back within the reserved space.
void TimingLog::stepEnded(void* self, std::int64_t us) {
    auto* log = static_cast<TimingLog*>(self);
    if (log->steps_.size() < kMaxSteps) log->steps_.push_back({us, log->world_.game.stepDelay});
}

}  // namespace zem
