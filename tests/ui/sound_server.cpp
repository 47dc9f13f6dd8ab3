// The private sound server of the real-time sound tests; see sound_server.h.
#include "tests/ui/sound_server.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <limits>

namespace zem::test {

namespace {

// The server object runs three child processes, started in the order server, silent stream,
// recorder, since each needs the one before. While a sound plays, short waits alternate with
// collect(), which appends the recorder's bytes to `recording` and a timestamp with the running
// byte count to `arrivals`. The free functions then work on those pairs alone, turning byte counts
// into time at 125 microseconds a byte. start() has to succeed before anything is played or
// collected.
constexpr long long kUsPerByte = 125;  // 8000 bytes a second

// Polls every 20 ms. The limit is checked only between calls, so a slow ready() can run past it.
template <typename F>
bool waitFor(F ready, int ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        if (ready()) return true;
        QThread::msleep(20);
    }
    return false;
}

}  // namespace

long long steadyUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

QProcessEnvironment privateAudioEnvironment(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QFile config(dir.filePath("client.conf"));
    if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("HOME", dir.path());
    env.insert("PULSE_CLIENTCONFIG", config.fileName());
    // This is the socket the server creates under XDG_RUNTIME_DIR, so the two settings have to
    // name the same folder.
    env.insert("PULSE_SERVER", "unix:" + dir.filePath("pulse/native"));
    env.remove("DISPLAY");  // no server address from an X root window property
    return env;
}

QString missingAudioTools() {
    for (const char* tool : {"pulseaudio", "pactl", "pacat", "parec"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty()) return QString(tool) + " is not installed";
    }
    return {};
}

long long heardUs(const std::vector<Arrival>& arrivals, std::size_t index) {
    long long best = -1;
    for (const Arrival& a : arrivals) {
        if (a.total <= index) continue;
        // A delivery at 100000 us with total 500 has 400 bytes from index 100 on; 400 * 125 =
        // 50000, so byte 100 was played by 50000 us. The smallest such bound is the tightest.
        const long long bound = a.us - (long long)(a.total - index) * kUsPerByte;
        if (best < 0 || bound < best) best = bound;
        if (a.total > index + 8000) break;  // a second later: no tighter bound to come
    }
    return best;
}

long long timelineSpreadUs(const std::vector<Arrival>& arrivals, long long settleUs) {
    if (arrivals.empty()) return std::numeric_limits<long long>::max();
    long long low = std::numeric_limits<long long>::max();
    long long high = std::numeric_limits<long long>::min();
    for (const Arrival& a : arrivals) {
        if (a.us < arrivals.front().us + settleUs) continue;
        // Constant for a steady stream: 80 more bytes come 10000 us later and cancel out. If they
        // come after 15000 us, the offset grows by 5000, and so does the spread.
        const long long offset = a.us - (long long)a.total * kUsPerByte;
        low = std::min(low, offset);
        high = std::max(high, offset);
    }
    // high stays below low only when no delivery came after the settling time. The largest value
    // then makes a check against an upper limit fail instead of pass.
    return high >= low ? high - low : std::numeric_limits<long long>::max();
}

SoundServer::~SoundServer() {
    // The clients go before the server they are connected to.
    for (QProcess* p : {&recorder_, &silence_, &server_}) {
        if (p->state() == QProcess::NotRunning) continue;
        p->terminate();
        if (!p->waitForFinished(2000)) {
            p->kill();
            p->waitForFinished();
        }
    }
}

QString SoundServer::start() {
    server_.setProcessEnvironment(env_);
    server_.setProcessChannelMode(QProcess::MergedChannels);
    server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                                 "module-null-sink sink_name=nullsink", "-L", "module-native-protocol-unix"});
    if (!server_.waitForStarted(5000)) return "pulseaudio did not start";
    // A started process may not have opened its socket yet, so pactl is tried until it gets an
    // answer.
    if (!waitFor([&] { return pactl({"info"}).first == 0; }))
        return "pulseaudio did not answer: " + QString::fromLocal8Bit(server_.readAll());

    // A fresh null sink starts with seconds of latency; a stream that asks
    // for 20 ms brings it down, and keeps the sink running from now on.
    silence_.setProcessEnvironment(env_);
    silence_.start("pacat", {"--latency-msec=20", "--raw", "/dev/zero"});
    if (!silence_.waitForStarted(5000)) return "pacat did not start";
    const bool low = waitFor([&] {
        const QString sinks = pactl({"list", "sinks"}).second;
        const auto m = QRegularExpression(R"(Latency: (\d+) usec)").match(sinks);
        return m.hasMatch() && m.captured(1).toLongLong() < 20000;
    });
    if (!low) return "the null sink's latency did not come down";

    recorder_.setProcessEnvironment(env_);
    recorder_.start("parec", {"-d", "nullsink.monitor", "--format=u8", "--rate=8000", "--channels=1", "--raw",
                              "--latency-msec=10"});
    if (!recorder_.waitForStarted(5000)) return "parec did not start";
    collectFor(300);
    return "";
}

bool SoundServer::playRaw(const QString& file) {
    QProcess player;
    player.setProcessEnvironment(env_);
    player.start("pacat", {"--raw", "--format=u8", "--rate=8000", "--channels=1", "--latency-msec=20", file});
    if (!player.waitForStarted(5000)) return false;
    QElapsedTimer clock;
    clock.start();
    while (player.state() != QProcess::NotRunning && clock.elapsed() < 20000) {
        // The waits are short because a delivery is stamped when it is read, not when it arrives;
        // a long wait here would make arrivals look late.
        player.waitForFinished(2);
        collect();
    }
    return player.state() == QProcess::NotRunning && player.exitCode() == 0;
}

void SoundServer::collect() {
    if (recorder_.bytesAvailable() == 0 && !recorder_.waitForReadyRead(2)) return;
    const QByteArray bytes = recorder_.readAllStandardOutput();
    if (bytes.isEmpty()) return;
    recording.insert(recording.end(), bytes.begin(), bytes.end());
    // Stamped after the insert, so `total` includes the bytes just read.
    arrivals.push_back({steadyUs(), recording.size()});
}

void SoundServer::collectFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) collect();
}

void SoundServer::stopRecording() {
    collect();
    recorder_.terminate();
    recorder_.waitForFinished(3000);
    const QByteArray rest = recorder_.readAllStandardOutput();
    // These last bytes get no arrival entry, so `recording` may be longer than the last `total`.
    recording.insert(recording.end(), rest.begin(), rest.end());
}

std::pair<int, QString> SoundServer::pactl(const QStringList& args) {
    QProcess p;
    p.setProcessEnvironment(env_);
    p.start("pactl", args);
    if (!p.waitForFinished(3000)) {
        p.kill();
        p.waitForFinished();
        // -1 covers a timeout and a pactl that could not start. The callers in start() take it as
        // not ready and try again.
        return {-1, {}};
    }
    return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
}

}  // namespace zem::test
