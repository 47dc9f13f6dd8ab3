// The Qt wave player: with a private PulseAudio server whose null sink is
// recorded, a requested sample really reaches the output, whole, and stop()
// cuts one short; on a machine without a sound server nothing plays, nothing
// stalls and nothing is written to standard error.
//
// QMediaDevices picks its server once per process, so the player runs in a
// child process (the DISABLED_ tests below, started with
// --gtest_also_run_disabled_tests) with the server chosen by environment.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <chrono>
#include <cmath>
#include <functional>

#include "assets/qt/qt_asset_source.h"
#include "sound/qt/qt_wave_player.h"
#include "sound/sound_table.h"
#include "sound/wave_file.h"

namespace zem {
namespace {

constexpr int kPlayedSound = kSoundLam;
constexpr int kCutSound = kSoundNewRoom;
constexpr int kCutAfterMs = 400;

struct ChildRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// The steady clock is the same in every process here: the child's request
// and the recorder's arrivals can be compared.
long long steadyUs() {
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Runs one child test; `poll` is called every few milliseconds meanwhile.
ChildRun runChild(const QString& test, const QProcessEnvironment& env, const std::function<void()>& poll = {}) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_also_run_disabled_tests", "--gtest_filter=DISABLED_QtWavePlayerChild." + test});
    ChildRun run;
    QElapsedTimer clock;
    clock.start();
    bool finished = false;
    while (!finished && clock.elapsed() < 30000 && child.state() != QProcess::NotRunning) {
        finished = child.waitForFinished(poll ? 2 : 30000);
        if (poll) poll();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished();
    } else {
        run.exitCode = child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
    }
    run.out = QString::fromLocal8Bit(child.readAllStandardOutput());
    run.err = QString::fromLocal8Bit(child.readAllStandardError());
    return run;
}

// A private place for a sound server and its clients, with autospawn off so
// no client starts a server of its own.
QProcessEnvironment privateAudioEnvironment(const QTemporaryDir& dir) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QFile config(dir.filePath("client.conf"));
    if (config.open(QIODevice::WriteOnly)) config.write("autospawn = no\n");
    env.insert("XDG_RUNTIME_DIR", dir.path());
    env.insert("HOME", dir.path());
    env.insert("PULSE_CLIENTCONFIG", config.fileName());
    env.insert("PULSE_SERVER", "unix:" + dir.filePath("pulse/native"));
    env.remove("DISPLAY");  // no server address from an X root window property
    return env;
}

void pumpFor(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    }
}

// ---- child side -------------------------------------------------------

bool inChild() { return qEnvironmentVariableIsSet("ZEMBRILOTE_SOUND_CHILD"); }

TEST(DISABLED_QtWavePlayerChild, NoOutput) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.NoSoundServer";
    quietenAudioWarnings();
    SoundTable table;
    loadSounds(table, QtAssetSource());
    QElapsedTimer clock;
    clock.start();
    QtWavePlayer player;
    EXPECT_FALSE(player.hasOutput());
    for (int n = 1; n <= kSoundCount; ++n) {
        player.play(table[n].data, table[n].size);
        EXPECT_FALSE(player.isPlaying()) << n;
        player.stop();
    }
    pumpFor(50);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LT(clock.elapsed(), 1000) << "the player stalled without a sound server";
    freeSounds(table);
    qWarning("other warnings still show");
}

TEST(DISABLED_QtWavePlayerChild, PlaysSamples) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.SampleReachesTheSoundServer";
    quietenAudioWarnings();
    SoundTable table;
    loadSounds(table, QtAssetSource());
    QtWavePlayer player;
    ASSERT_TRUE(player.hasOutput());

    // The whole sample: "playing" from the request until about its length.
    QElapsedTimer clock;
    clock.start();
    const long long requestUs = steadyUs();
    player.play(table[kPlayedSound].data, table[kPlayedSound].size);
    std::printf("REQUEST_US=%lld\n", requestUs);
    EXPECT_TRUE(player.isPlaying());
    while (player.isPlaying() && clock.elapsed() < 5000) pumpFor(1);
    std::printf("PLAYED_MS=%lld\n", static_cast<long long>(clock.elapsed()));
    pumpFor(400);

    // A long one, cut off after a moment.
    player.play(table[kCutSound].data, table[kCutSound].size);
    pumpFor(kCutAfterMs);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    pumpFor(600);
    freeSounds(table);
}

// ---- parent side ------------------------------------------------------

TEST(QtWavePlayer, NoSoundServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = privateAudioEnvironment(dir);  // no server is started there
    env.insert("ZEMBRILOTE_SOUND_CHILD", "1");
    QElapsedTimer clock;
    clock.start();
    const ChildRun run = runChild("NoOutput", env);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test")) << run.out.toStdString();
    EXPECT_EQ(run.err.trimmed().toStdString(), "other warnings still show") << "only the test's own warning";
    EXPECT_LT(clock.elapsed(), 10000);
}

class SoundServer {
public:
    explicit SoundServer(const QProcessEnvironment& env) : env_(env) {}
    ~SoundServer() {
        for (QProcess* p : {&recorder_, &silence_, &server_}) {
            if (p->state() == QProcess::NotRunning) continue;
            p->terminate();
            if (!p->waitForFinished(2000)) {
                p->kill();
                p->waitForFinished();
            }
        }
    }

    // Starts the server with a null sink, a low-latency silent stream and a
    // recorder of the sink's monitor; "" when all is running, else why not.
    QString start() {
        server_.setProcessEnvironment(env_);
        server_.setProcessChannelMode(QProcess::MergedChannels);
        server_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "-L",
                                     "module-null-sink sink_name=nullsink", "-L", "module-native-protocol-unix"});
        if (!server_.waitForStarted(5000)) return "pulseaudio did not start";
        if (!waitFor([&] { return pactl({"info"}).first == 0; }))
            return "pulseaudio did not answer: " + QString::fromLocal8Bit(server_.readAll());

        // A fresh null sink starts with seconds of latency; a stream that asks
        // for 20 ms brings it down.
        silence_.setProcessEnvironment(env_);
        silence_.start("pacat", {"--latency-msec=20", "--raw", "/dev/zero"});
        if (!silence_.waitForStarted(5000)) return "pacat did not start";
        waitFor([&] {
            const QString sinks = pactl({"list", "sinks"}).second;
            const auto m = QRegularExpression(R"(Latency: (\d+) usec)").match(sinks);
            return m.hasMatch() && m.captured(1).toLongLong() < 20000;
        });

        recorder_.setProcessEnvironment(env_);
        recorder_.start("parec", {"-d", "nullsink.monitor", "--format=u8", "--rate=8000", "--channels=1", "--raw",
                                  "--latency-msec=20"});
        if (!recorder_.waitForStarted(5000)) return "parec did not start";
        pumpFor(300);
        return "";
    }

    // Takes what the recorder has delivered and notes when it came.
    void collect() {
        if (recorder_.bytesAvailable() == 0 && !recorder_.waitForReadyRead(3)) return;
        const QByteArray bytes = recorder_.readAllStandardOutput();
        if (bytes.isEmpty()) return;
        recording.insert(recording.end(), bytes.begin(), bytes.end());
        arrivals.push_back({steadyUs(), recording.size()});
    }

    void stopRecording() {
        collect();
        recorder_.terminate();
        recorder_.waitForFinished(3000);
        const QByteArray rest = recorder_.readAllStandardOutput();
        recording.insert(recording.end(), rest.begin(), rest.end());
    }

    // When recorded byte `index` reached this process, by the steady clock;
    // the recorder's own delay is in it, so a real sound came no later.
    long long heardUs(std::size_t index) const {
        for (const auto& [us, total] : arrivals)
            if (total > index) return us - (long long)(total - index) * 1000000 / 8000;
        return -1;
    }

    std::vector<std::uint8_t> recording;
    std::vector<std::pair<long long, std::size_t>> arrivals;  // steady µs, bytes so far

private:
    template <typename F>
    bool waitFor(F ready) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 5000) {
            if (ready()) return true;
            QThread::msleep(20);
        }
        return false;
    }

    std::pair<int, QString> pactl(const QStringList& args) {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start("pactl", args);
        if (!p.waitForFinished(3000)) {
            p.kill();
            p.waitForFinished();
            return {-1, {}};
        }
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardOutput())};
    }

    QProcessEnvironment env_;
    QProcess server_, silence_, recorder_;
};

std::vector<double> pcmOf(const SoundEntry& entry) {
    WaveImage w;
    parseWave(entry.data, entry.size, w);
    std::vector<double> out;
    for (std::size_t i = 0; i < w.dataSize; ++i) out.push_back(w.data[i] - 128.0);
    return out;
}

// First index at or after `from` where the recording leaves silence.
std::size_t onset(const std::vector<std::uint8_t>& rec, std::size_t from) {
    for (std::size_t i = from; i < rec.size(); ++i)
        if (std::abs(int(rec[i]) - 128) > 6) return i;
    return rec.size();
}

// Best normalized correlation of the sample against the recording near `at`,
// and where in the recording the sample then begins.
double bestMatch(const std::vector<std::uint8_t>& rec, const std::vector<double>& pcm, std::size_t at,
                 std::size_t& where) {
    double best = 0;
    for (long lag = -200; lag <= 200; ++lag) {
        const long start = long(at) + lag;
        if (start < 0 || start + long(pcm.size()) > long(rec.size())) continue;
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = 0; i < pcm.size(); ++i) {
            const double y = rec[std::size_t(start) + i] - 128.0;
            xy += pcm[i] * y;
            xx += pcm[i] * pcm[i];
            yy += y * y;
        }
        if (xx > 0 && yy > 0 && xy / std::sqrt(xx * yy) > best) {
            best = xy / std::sqrt(xx * yy);
            where = std::size_t(start);
        }
    }
    return best;
}

TEST(QtWavePlayer, SampleReachesTheSoundServer) {
    for (const char* tool : {"pulseaudio", "pactl", "pacat", "parec"}) {
        if (QStandardPaths::findExecutable(tool).isEmpty())
            GTEST_SKIP() << tool << " is not installed: cannot prove that a sample reaches a sound output";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = privateAudioEnvironment(dir);
    SoundServer server(env);
    const QString problem = server.start();
    if (!problem.isEmpty()) GTEST_SKIP() << "no private sound server: " << problem.toStdString();

    env.insert("ZEMBRILOTE_SOUND_CHILD", "1");
    const ChildRun run = runChild("PlaysSamples", env, [&] { server.collect(); });
    for (int i = 0; i < 60; ++i) server.collect();
    server.stopRecording();
    const std::vector<std::uint8_t>& rec = server.recording;
    ASSERT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();

    SoundTable table;
    loadSounds(table, QtAssetSource());
    const std::vector<double> played = pcmOf(table[kPlayedSound]);
    const std::vector<double> cut = pcmOf(table[kCutSound]);

    // "Playing" lasts about as long as the sample.
    const auto m = QRegularExpression(R"(PLAYED_MS=(\d+))").match(run.out);
    ASSERT_TRUE(m.hasMatch()) << run.out.toStdString();
    const double playedMs = m.captured(1).toDouble();
    const double lengthMs = double(played.size()) / 8.0;
    EXPECT_GT(playedMs, lengthMs - 60);
    EXPECT_LT(playedMs, lengthMs + 300);

    // The first sample arrives whole and undistorted.
    const std::size_t first = onset(rec, 0);
    ASSERT_LT(first, rec.size()) << "nothing reached the sound server in " << rec.size() << " recorded bytes";
    std::size_t begins = first;
    const double match = bestMatch(rec, played, first, begins);
    EXPECT_GT(match, 0.9);

    // From request to output as the recorder saw it; its own delay is
    // included, so this bounds the player's latency from above. A player that
    // waited for a whole buffer or for the event loop would be far off.
    const auto r = QRegularExpression(R"(REQUEST_US=(\d+))").match(run.out);
    ASSERT_TRUE(r.hasMatch()) << run.out.toStdString();
    const double latencyMs = double(server.heardUs(begins) - r.captured(1).toLongLong()) / 1000.0;
    EXPECT_GT(latencyMs, -5.0);  // the clocks agree: nothing is heard before it is asked for
    EXPECT_LT(latencyMs, 150.0);

    // The second one starts after it and stops about when it was cut off,
    // long before its own end.
    const std::size_t second = onset(rec, first + played.size() + 100);
    ASSERT_LT(second, rec.size()) << "the second sample never sounded";
    std::size_t last = second;
    for (std::size_t i = second; i < rec.size(); ++i)
        if (std::abs(int(rec[i]) - 128) > 6) last = i;
    const double heardMs = double(last - second) / 8.0;
    EXPECT_GT(heardMs, kCutAfterMs - 150) << "cut too early";
    EXPECT_LT(heardMs, kCutAfterMs + 150) << "stop() did not cut the sample off";
    EXPECT_LT(heardMs, double(cut.size()) / 8.0 / 2);
    std::printf("recorded %zu bytes; match %.3f, request to output at most %.1f ms, "
                "playing %.0f ms of %.0f; cut one heard %.0f ms\n",
                rec.size(), match, latencyMs, playedMs, lengthMs, heardMs);
    freeSounds(table);
}

}  // namespace
}  // namespace zem
