// Timing figures of a real run, written when ZEMBRILOTE_TIMING names a file:
// the wall-clock moment of the window's first paint and the end of every
// step wait with the step delay then. Off unless asked for.
#pragma once

#include <QObject>
#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

class QWidget;

namespace zem {

class RoomLoop;

class TimingLog : public QObject {
public:
    // Does nothing unless the environment names a file.
    TimingLog(QWidget* picture, RoomLoop& loop, const World& world);
    ~TimingLog() override;

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    static void stepEnded(void* self, std::int64_t us);

    struct Step {
        std::int64_t us;
        std::int32_t delay;
    };
    std::string path_;
    const World& world_;
    std::vector<Step> steps_;  // reserved up front: no allocation during play
    std::int64_t firstPaintNs_ = 0;
};

}  // namespace zem
