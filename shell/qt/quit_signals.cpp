// The self-pipe behind QuitSignals.
#include "shell/qt/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <cerrno>
#include <ctime>
#include <utility>

namespace zem {

namespace {

int pipeFds[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
// Seconds the orderly end may take before SIGALRM ends the program anyway.
constexpr unsigned kOrderlyEndSeconds = 10;
// A signal this soon after the first is the same request: timeout(1) and a
// terminal's hang-up signal the process and then its group.
constexpr time_t kSameRequestSeconds = 2;
volatile sig_atomic_t signalled = 0;
volatile time_t firstSignalAt = 0;

time_t monotonicSeconds() {
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);  // async-signal-safe
    return now.tv_sec;
}

extern "C" void writeSignalByte(int signal) {
    const int saved = errno;
    if (signalled) {
        if (monotonicSeconds() - firstSignalAt < kSameRequestSeconds) {
            errno = saved;
            return;
        }
        // Asked again later: the orderly end is not getting through (a call
        // that blocks, a start-up not yet at its event loop). End as the
        // signal would end a program without a handler.
        struct sigaction action {};
        action.sa_handler = SIG_DFL;
        sigemptyset(&action.sa_mask);
        ::sigaction(signal, &action, nullptr);
        ::raise(signal);  // delivered as this handler returns
        errno = saved;
        return;
    }
    signalled = 1;
    firstSignalAt = monotonicSeconds();
    ::alarm(kOrderlyEndSeconds);  // a backstop, should the event loop never come round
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
    signalled = 0;
    struct sigaction action {};
    action.sa_handler = writeSignalByte;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
}

QuitSignals::~QuitSignals() {
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals) ::sigaction(s, &action, nullptr);
    if (signalled) ::alarm(0);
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
