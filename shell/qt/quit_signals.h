// SIGTERM, SIGHUP (logout) and SIGINT end the game as an orderly Quit. The
// handler only writes a byte to a pipe; the Qt event loop reads it and runs
// the quit in normal code, where files can be written safely. So that the
// game can always be ended by a signal, one that comes two seconds or more
// after the first ends it at once, as does SIGALRM ten seconds after the
// first when the loop never comes round.
#pragma once

#include <functional>

class QSocketNotifier;

namespace zem {

class QuitSignals {
public:
    // onSignal runs in the event loop, once, for the first of the signals.
    explicit QuitSignals(std::function<void(int signal)> onSignal);
    ~QuitSignals();
    QuitSignals(const QuitSignals&) = delete;
    QuitSignals& operator=(const QuitSignals&) = delete;

    bool installed() const { return notifier_ != nullptr; }

private:
    void readSignal();

    std::function<void(int)> onSignal_;
    QSocketNotifier* notifier_ = nullptr;
    bool fired_ = false;
};

}  // namespace zem
