// The self-pipe behind QuitSignals.
#include "shell/qt/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <utility>

namespace zem {

namespace {

// Carries a signal out of its handler into the event loop: the handler writes its number to this
// pipe, which is global because a handler gets no object pointer, and the notifier has readSignal
// drain it.
int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

extern "C" void writeSignalByte(int signal) {
    // The interrupted code may be about to read errno, which write can change.
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // Nothing else is safe here; a full pipe means a quit is on its way anyway.
    [[maybe_unused]] const ssize_t n = ::write(pipeFds[1], &byte, 1);
    errno = saved;
}

}  // namespace

QuitSignals::QuitSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal)) {
    if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
    notifier_ = new QSocketNotifier(pipeFds[0], QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { readSignal(); });
    struct sigaction action {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    // Default handling returns before the notifier goes, so a late signal ends the process instead
    // of sitting unread in the pipe.
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
    delete notifier_;
}

void QuitSignals::readSignal() {
    unsigned char byte = 0;
    int signal = 0;
    while (::read(pipeFds[0], &byte, 1) == 1) signal = byte;
    if (signal == 0 || fired_) return;
    // Set before the call, since the callback may run an event loop that gets back here.
    fired_ = true;
    if (onSignal_) onSignal_(signal);
}

}  // namespace zem
