// The Qt wave player: with a private PulseAudio server whose null sink is
// recorded, a requested sample really reaches the output, whole, even while
// the game's thread handles messages only once a slow step; stop() cuts one
// short; "playing" ends with the sound, so footsteps a step pair apart all
// sound. On a machine without a sound server nothing plays, nothing stalls
// and nothing is written to standard error.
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
#include "sound/sounds.h"
#include "sound/wave_file.h"

namespace zem {
namespace {

constexpr int kShortSound = kSoundStep2;
constexpr int kPlayedSound = kSoundLam;
constexpr int kCutSound = kSoundNewRoom;
constexpr int kCutAfterMs = 400;
constexpr int kStepMs = 100;  // two room steps at Normal speed: STEP1, then STEP2
constexpr int kSteps = 4;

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

// The game's thread handles its messages once a room step, at the slowest
// speed every 150 ms; the sound must not depend on it.
constexpr int kSlowestStepMs = 150;

// Waits like the room loop: messages once a step, `poll` every millisecond
// until it returns false or the time is up.
void stepFor(int ms, int stepMs, const std::function<bool()>& poll = {}) {
    QElapsedTimer clock;
    clock.start();
    qint64 nextStep = 0;
    while (clock.elapsed() < ms) {
        if (clock.elapsed() >= nextStep) {
            QCoreApplication::processEvents(QEventLoop::AllEvents);
            nextStep += stepMs;
        }
        if (poll && !poll()) return;
        QThread::msleep(1);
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

    // The whole sample: "playing" from the request until about its length,
    // for a long one and for the shortest.
    for (const int n : {int(kSoundStep1), kShortSound, kPlayedSound}) {
        QElapsedTimer clock;
        clock.start();
        const long long requestUs = steadyUs();
        player.play(table[n].data, table[n].size);
        EXPECT_TRUE(player.isPlaying());
        stepFor(5000, kSlowestStepMs, [&] { return player.isPlaying(); });
        std::printf("PLAYED_%d_MS=%lld\n", n, static_cast<long long>(clock.elapsed()));
        std::printf("REQUEST_%d_US=%lld\n", n, requestUs);
        stepFor(400, kSlowestStepMs);
    }

    // A long one, cut off after a moment.
    player.play(table[kCutSound].data, table[kCutSound].size);
    stepFor(kCutAfterMs, kSlowestStepMs);
    EXPECT_TRUE(player.isPlaying());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    stepFor(600, kSlowestStepMs);

    // Walking through the playing rules: each footstep has ended before the
    // next is asked for, so none gives way.
    Sounds sounds;
    sounds.player = &player;
    sounds.table = std::move(table);
    for (int i = 0; i < kSteps; ++i) {
        std::printf("STEP_%d_FOUND_PLAYING=%d\n", i, int(player.isPlaying()));
        playStepSound(sounds, i % 2 ? kSoundStep2 : kSoundStep1);
        stepFor(kStepMs, kStepMs / 2);
    }
    stepFor(300, kStepMs / 2);
    freeSounds(sounds.table);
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

// Stretches of the recording that are not silent; quiet gaps shorter than
// 20 ms belong to the sound around them.
struct Segment {
    std::size_t begin = 0, end = 0;
};
std::vector<Segment> segments(const std::vector<std::uint8_t>& rec) {
    constexpr std::size_t kGap = 160;
    std::vector<Segment> out;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        if (std::abs(int(rec[i]) - 128) <= 6) continue;
        if (!out.empty() && i - out.back().end <= kGap) {
            out.back().end = i + 1;
        } else {
            out.push_back({i, i + 1});
        }
    }
    return out;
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

    // "Playing" lasts about as long as the sample, short or long.
    auto number = [&](const QString& key) {
        const auto m = QRegularExpression(key + "=(\\d+)").match(run.out);
        EXPECT_TRUE(m.hasMatch()) << key.toStdString() << " missing in\n" << run.out.toStdString();
        return m.captured(1).toLongLong();
    };
    for (const int n : {int(kSoundStep1), kShortSound, kPlayedSound}) {
        const double playedMs = double(number(QString("PLAYED_%1_MS").arg(n)));
        const double lengthMs = double(pcmOf(table[n]).size()) / 8.0;
        std::printf("%s: playing %.0f ms of %.0f\n", std::string(soundBaseName(n)).c_str(), playedMs, lengthMs);
        EXPECT_GT(playedMs, lengthMs - 10) << soundBaseName(n) << ": later requests would cut its end";
        EXPECT_LT(playedMs, lengthMs + 80) << soundBaseName(n) << ": later requests would give way to silence";
    }

    const std::vector<Segment> heard = segments(rec);
    std::string list;
    for (const Segment& g : heard)
        list += " " + std::to_string(g.begin / 8) + "+" + std::to_string((g.end - g.begin) / 8) + "ms";
    ASSERT_EQ(heard.size(), 4u + kSteps) << "expected STEP1, STEP2, " << soundBaseName(kPlayedSound) << ", "
                                         << soundBaseName(kCutSound) << " and " << kSteps << " footsteps, heard"
                                         << list << "\n" << run.out.toStdString();

    // The long sample arrives whole and undistorted.
    std::size_t begins = heard[2].begin;
    const double match = bestMatch(rec, played, heard[2].begin, begins);
    EXPECT_GT(match, 0.9);
    int dropouts = 0;  // 5 ms of silence where the sample itself is loud
    for (std::size_t i = 0, flat = 0; i < played.size() && begins + i < rec.size(); ++i) {
        const bool silent = std::abs(int(rec[begins + i]) - 128) <= 1 && std::abs(played[i]) > 8;
        flat = silent ? flat + 1 : 0;
        if (flat == 40) ++dropouts;
    }
    EXPECT_EQ(dropouts, 0) << "the sound was starved while the game's thread was busy";

    // From request to output as the recorder saw it; its own delay is
    // included, so this bounds the player's latency from above. A player that
    // waited for a whole buffer or for the event loop would be far off.
    const double latencyMs = double(server.heardUs(begins) - number(QString("REQUEST_%1_US").arg(kPlayedSound))) / 1000.0;
    EXPECT_GT(latencyMs, -5.0);  // the clocks agree: nothing is heard before it is asked for
    EXPECT_LT(latencyMs, 150.0);

    // The cut one stops about when it was cut off, long before its own end.
    const double heardMs = double(heard[3].end - heard[3].begin) / 8.0;
    EXPECT_GT(heardMs, kCutAfterMs - 150) << "cut too early";
    EXPECT_LT(heardMs, kCutAfterMs + 150) << "stop() did not cut the sample off";
    EXPECT_LT(heardMs, double(cut.size()) / 8.0 / 2);

    // Every footstep sounded, one room step pair apart.
    for (int i = 1; i < kSteps; ++i) {
        const double apartMs = double(heard[4 + i].begin - heard[3 + i].begin) / 8.0;
        EXPECT_NEAR(apartMs, kStepMs, 50) << "footstep " << i;
    }
    std::printf("recorded %zu bytes; match %.3f, request to output at most %.1f ms; cut one heard %.0f ms\n",
                rec.size(), match, latencyMs, heardMs);
    freeSounds(table);
}

}  // namespace
}  // namespace zem
