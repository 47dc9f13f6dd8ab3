// The Qt wave player against a private PulseAudio server whose null sink is
// recorded. First the recording itself is checked: a known click pattern
// must come back with its spacing, and the recorder's deliveries must keep
// to the wall clock. Then: a requested sample reaches the output whole and
// within 30 ms of its request, even while the game's thread handles
// messages only once a slow step; a cut-off ends one sample exactly where
// the next begins; of two samples asked for in one step only the second is
// heard; "playing" lasts as long as the sample; walking ten cells
// through the game's own step function sounds every footstep; the open,
// silent stream costs almost no CPU, and after a second of silence (at once
// with Sound off) it closes, costs nothing, and the next sample still comes
// in time, from a stream with the game's name, icon and role; the game,
// told to quit, ends at once
// with its stream open. On a machine without a sound server
// nothing plays, nothing stalls and nothing is written to standard error.
//
// QMediaDevices picks its server once per process, so the player runs in a
// child process (the DISABLED_ tests below, started with
// --gtest_also_run_disabled_tests) with the server chosen by environment.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>
#include <functional>
#include <map>
#include <memory>

#include "assets/qt/qt_asset_source.h"
#include "playfield/room_record.h"
#include "world/room_setup.h"
#include "rules/room_step.h"
#include "world/world.h"
#include "sound/qt/qt_wave_player.h"
#include "sound/sound_host.h"
#include "sound/sound_table.h"
#include "sound/sounds.h"
#include "sound/wave_file.h"
#include "tests/ui/sound_server.h"

namespace zem {
namespace {

using test::Arrival;
using test::heardUs;
using test::steadyUs;

constexpr double kMostLatencyMs = 30;  // from a request to its sound in the sink
constexpr int kCutAfterMs = 400;
constexpr int kWalkCells = 10;
constexpr int kNormalStepMs = 50;

// The game's thread handles its messages once a room step, at the slowest
// speed every 150 ms; the sound must not depend on it.
constexpr int kSlowestStepMs = 150;

struct ChildRun {
    int exitCode = -1;
    QString out;
    QString err;
};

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
    while (!finished && clock.elapsed() < 60000 && child.state() != QProcess::NotRunning) {
        finished = child.waitForFinished(poll ? 2 : 60000);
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
    stepFor(50, 10);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_LT(clock.elapsed(), 1000) << "the player stalled without a sound server";
    freeSounds(table);
    qWarning("other warnings still show");
}

// Each request as "REQUEST <label> <sound> <steady µs>" on standard output.
void noteRequest(const char* label, int n) {
    std::printf("REQUEST %s %d %lld\n", label, n, steadyUs());
    std::fflush(stdout);
}

TEST(DISABLED_QtWavePlayerChild, PlaysSamples) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.SamplesReachTheSoundServer";
    quietenAudioWarnings();
    Sounds sounds;
    loadSounds(sounds.table, QtAssetSource());
    auto owned = std::make_unique<QtWavePlayer>();
    QtWavePlayer& player = *owned;
    ASSERT_TRUE(player.hasOutput());
    sounds.player = &player;
    std::printf("BUFFER_US=%lld\n", player.bufferUs());
    stepFor(300, kSlowestStepMs);

    // The whole sample, "playing" from the request until about its length,
    // for the two shortest and a long one.
    for (const int n : {int(kSoundStep1), int(kSoundStep2), int(kSoundLam)}) {
        QElapsedTimer clock;
        clock.start();
        noteRequest("whole", n);
        playSound(sounds, n);
        startRequestedSounds(sounds);  // the step ends
        EXPECT_TRUE(player.isPlaying());
        stepFor(5000, kSlowestStepMs, [&] { return player.isPlaying(); });
        std::printf("PLAYED %d %lld\n", n, static_cast<long long>(clock.elapsed()));
        stepFor(300, kSlowestStepMs);
    }

    // A long one, cut off by the next request that does not give way.
    noteRequest("cut", kSoundNewRoom);
    playSound(sounds, kSoundNewRoom);
    startRequestedSounds(sounds);  // the step ends
    stepFor(kCutAfterMs, kSlowestStepMs);
    EXPECT_TRUE(player.isPlaying());
    playSoundIfQuiet(sounds, kSoundKlenk);  // gives way: nothing new sounds
    startRequestedSounds(sounds);  // the step ends
    noteRequest("cutter", kSoundRots);
    playSound(sounds, kSoundRots);
    startRequestedSounds(sounds);  // the step ends
    stepFor(1000, kSlowestStepMs);

    // Stopped on its own.
    noteRequest("stopped", kSoundNewRoom);
    playSound(sounds, kSoundNewRoom);
    startRequestedSounds(sounds);  // the step ends
    stepFor(kCutAfterMs, kSlowestStepMs);
    std::printf("STOP %lld\n", steadyUs());
    player.stop();
    EXPECT_FALSE(player.isPlaying());
    stepFor(600, kSlowestStepMs);

    // Asked for and cut in the same step (a monster killed by the blast):
    // only the second one is heard.
    playSound(sounds, kSoundZwart);
    stepFor(20, kSlowestStepMs);  // the rules' own time, and more
    noteRequest("samestep", kSoundKaboem);
    playSound(sounds, kSoundKaboem);
    startRequestedSounds(sounds);
    stepFor(600, kSlowestStepMs);

    // The program's end does not wait for a long sample to play out.
    playSound(sounds, kSoundKaboem);
    startRequestedSounds(sounds);  // the step ends
    stepFor(100, kSlowestStepMs);
    QElapsedTimer closing;
    closing.start();
    sounds.player = nullptr;
    owned.reset();
    std::printf("CLOSED_MS=%lld\n", static_cast<long long>(closing.elapsed()));
    freeSounds(sounds.table);
}

// The sound host of the walk: notes every footstep request and whether the
// player was quiet then (else the playing rules let it give way).
class FootstepHost : public SoundHost {
public:
    FootstepHost(Sounds& sounds, const WavePlayer& player) : SoundHost(sounds), player_(player) {}
    void playStepSound(int n) override {
        std::printf("FOOTSTEP %s %d %lld\n", player_.isPlaying() ? "busy" : "quiet", n, steadyUs());
        SoundHost::playStepSound(n);
    }

private:
    const WavePlayer& player_;
};

// The room loop's timing: steps at the delay, messages once a step, and the
// right arrow held until the player has walked far enough.
class WalkingInput : public StepInput {
public:
    WalkingInput(World& w, int toColumn) : w_(w), toColumn_(toColumn) { clock_.start(); }
    void waitForStep() override {
        next_ += w_.game.stepDelay;
        while (clock_.elapsed() < next_) QThread::usleep(200);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    void readInput() override {
        w_.game.previousKey = w_.game.heldKey;
        w_.game.heldKey = w_.objects[w_.objects.playerIndex()].column < toColumn_ ? 'L' : 0;
    }
    std::int64_t nowMs() const override { return clock_.elapsed() + 10000; }
    std::int32_t mouseDirection() override { return 0; }
    void commandKey(std::int32_t) override {}

private:
    World& w_;
    int toColumn_;
    QElapsedTimer clock_;
    qint64 next_ = 0;
};

TEST(DISABLED_QtWavePlayerChild, WalksTenCells) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.WalkingTenCellsSoundsEveryFootstep";
    quietenAudioWarnings();
    Sounds sounds;
    loadSounds(sounds.table, QtAssetSource());
    QtWavePlayer player;
    ASSERT_TRUE(player.hasOutput());
    sounds.player = &player;
    StepSoundFlag stepSound;  // Step Sound carries its check mark
    sounds.stepSoundMark = &stepSound;
    FootstepHost host(sounds, player);

    // The player (two cells tall) on a floor with room to walk.
    auto world = std::make_unique<World>();
    World& w = *world;
    w.host = &host;
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r)
        for (int c = 1; c <= kRoomColumns; ++c) data.setGridChar(c, r, '.');
    data.setGridChar(2, 10, 'L');
    for (int c = 1; c <= kRoomColumns; ++c) data.setGridChar(c, 12, '1');
    storeRoomCheck(data);
    setUpRoom(w, data);
    w.rules.randomSeed = 1;
    w.game.stepDelay = kNormalStepMs;
    w.game.lastActionTime = -1000;
    drawWholeRoom(w);
    stepFor(300, kNormalStepMs);

    const MovingObject& p = w.objects[w.objects.playerIndex()];
    const int from = p.column;
    WalkingInput input(w, from + kWalkCells);
    for (int i = 0; i < 200 && !(p.column == from + kWalkCells && p.atCellBoundary()); ++i) runRoomStep(w, input);
    EXPECT_EQ(p.column, from + kWalkCells);
    std::fflush(stdout);
    stepFor(400, kNormalStepMs);
    freeSounds(sounds.table);
}

// CPU time of this process, user and system, in microseconds.
long long cpuUs() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return (use.ru_utime.tv_sec + use.ru_stime.tv_sec) * 1000000LL + use.ru_utime.tv_usec + use.ru_stime.tv_usec;
}

TEST(DISABLED_QtWavePlayerChild, StaysOpenQuietly) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.SilentStreamCostsAlmostNothing";
    quietenAudioWarnings();
    QtWavePlayer player;
    ASSERT_TRUE(player.hasOutput());
    QThread::msleep(300);
    const long long cpu = cpuUs();
    const long long wall = steadyUs();
    QThread::sleep(3);  // the game's thread does nothing; the audio thread feeds silence
    std::printf("IDLE_CPU_PERCENT=%.2f\n", double(cpuUs() - cpu) * 100.0 / double(steadyUs() - wall));
}

// The stream as the sound server lists it, for the parent to read.
void printSinkInputs(const char* tag) {
    QProcess pactl;
    pactl.start("pactl", {"list", "sink-inputs"});
    pactl.waitForFinished(5000);
    std::printf("%s_BEGIN\n%s\n%s_END\n", tag, pactl.readAllStandardOutput().constData(), tag);
}

// Context switches of this process, voluntary and not.
long long switches() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    return use.ru_nvcsw + use.ru_nivcsw;
}

// Waits (messages once a slow step) until the player rests; the time taken, or -1.
long long msUntilResting(const QtWavePlayer& player, int mostMs) {
    QElapsedTimer clock;
    clock.start();
    stepFor(mostMs, kSlowestStepMs, [&] { return !player.resting(); });
    return player.resting() ? clock.elapsed() : -1;
}

TEST(DISABLED_QtWavePlayerChild, RestsWhenQuiet) {
    if (!inChild()) GTEST_SKIP() << "runs only inside QtWavePlayer.QuietStreamRestsAndWakesInTime";
    quietenAudioWarnings();
    labelAudioStream("Zembrilote", "org.zembrilote.zembrilote");
    Sounds sounds;
    loadSounds(sounds.table, QtAssetSource());
    QtWavePlayer player;
    ASSERT_TRUE(player.hasOutput());
    sounds.player = &player;

    // Nothing asked for since it opened: it rests after about a second.
    std::printf("RESTED_AFTER_MS=%lld\n", msUntilResting(player, 3000));
    printSinkInputs("RESTING");
    const long long cpu = cpuUs();
    const long long contextSwitches = switches();
    const long long wall = steadyUs();
    QThread::sleep(3);
    const double seconds = double(steadyUs() - wall) / 1e6;
    std::printf("RESTING_CPU_PERCENT=%.3f\n", double(cpuUs() - cpu) / 1e4 / seconds);
    std::printf("RESTING_SWITCHES_PER_S=%.1f\n", double(switches() - contextSwitches) / seconds);

    // The first sample after the rest, and the next one, both in time.
    noteRequest("rested", kSoundLam);
    playSound(sounds, kSoundLam);
    startRequestedSounds(sounds);
    std::printf("RESTING_AT_REQUEST=%d\n", int(player.resting()));
    stepFor(300, kSlowestStepMs);
    printSinkInputs("PLAYING");
    stepFor(2200, kSlowestStepMs);
    noteRequest("again", kSoundZwart);
    playSound(sounds, kSoundZwart);
    startRequestedSounds(sounds);
    stepFor(200, kSlowestStepMs);

    // Sound off while it sounds: the sample plays to its end, then the
    // stream rests at once rather than a second later.
    setSoundOn(sounds, false);
    QElapsedTimer sounding;
    sounding.start();
    stepFor(3000, kSlowestStepMs, [&] { return player.isPlaying(); });
    std::printf("OFF_SAMPLE_ENDED_MS=%lld\n", static_cast<long long>(sounding.elapsed()));
    std::printf("OFF_RESTED_AFTER_MS=%lld\n", msUntilResting(player, 3000));
    // Sound on again: the next request wakes it.
    setSoundOn(sounds, true);
    noteRequest("on", kSoundRots);
    playSound(sounds, kSoundRots);
    startRequestedSounds(sounds);
    stepFor(800, kSlowestStepMs);
    freeSounds(sounds.table);
}

// ---- parent side ------------------------------------------------------

TEST(QtWavePlayer, NoSoundServer) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcessEnvironment env = test::privateAudioEnvironment(dir);  // no server is started there
    env.insert("ZEMBRILOTE_SOUND_CHILD", "1");
    QElapsedTimer clock;
    clock.start();
    const ChildRun run = runChild("NoOutput", env);
    EXPECT_EQ(run.exitCode, 0) << run.out.toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("[  PASSED  ] 1 test")) << run.out.toStdString();
    EXPECT_EQ(run.err.trimmed().toStdString(), "other warnings still show") << "only the test's own warning";
    EXPECT_LT(clock.elapsed(), 10000);
}

// A private server for one parent test, or the reason the test is skipped.
struct ServerRun {
    QTemporaryDir dir;
    QProcessEnvironment env;
    std::unique_ptr<test::SoundServer> server;
    QString problem;

    ServerRun() {
        problem = test::missingAudioTools();
        if (!problem.isEmpty()) return;
        if (!dir.isValid()) {
            problem = "no temporary folder";
            return;
        }
        env = test::privateAudioEnvironment(dir);
        server = std::make_unique<test::SoundServer>(env);
        problem = server->start();
        env.insert("ZEMBRILOTE_SOUND_CHILD", "1");
    }
    ChildRun child(const QString& test) {
        const ChildRun run = runChild(test, env, [this] { server->collect(); });
        server->collectFor(200);
        server->stopRecording();
        return run;
    }
};

#define START_SERVER(run)                                                                             \
    ServerRun run;                                                                                    \
    if (!run.problem.isEmpty())                                                                       \
        GTEST_SKIP() << "no private PulseAudio server (" << run.problem.toStdString()                 \
                     << "): cannot prove that sound reaches an output";

bool loud(std::uint8_t byte, int threshold) { return std::abs(int(byte) - 128) > threshold; }

// Stretches of the recording that are not silent; quiet gaps up to `gap`
// bytes belong to the sound around them.
struct Segment {
    std::size_t begin = 0, end = 0;
};
std::vector<Segment> segments(const std::vector<std::uint8_t>& rec, std::size_t gap = 160) {
    std::vector<Segment> out;
    for (std::size_t i = 0; i < rec.size(); ++i) {
        if (!loud(rec[i], 6)) continue;
        if (!out.empty() && i - out.back().end <= gap) {
            out.back().end = i + 1;
        } else {
            out.push_back({i, i + 1});
        }
    }
    return out;
}

std::string describe(const std::vector<Segment>& heard) {
    std::string list;
    for (const Segment& g : heard)
        list += " " + std::to_string(g.begin / 8) + "+" + std::to_string((g.end - g.begin) / 8) + "ms";
    return list;
}

std::vector<double> pcmOf(const SoundEntry& entry) {
    WaveImage w;
    parseWave(entry.data, entry.size, w);
    std::vector<double> out;
    for (std::size_t i = 0; i < w.dataSize; ++i) out.push_back(w.data[i] - 128.0);
    return out;
}

// Best normalized correlation of `count` bytes of the sample (from its
// start) against the recording within `range` bytes of `at`, and where in
// the recording the sample then begins.
double bestMatch(const std::vector<std::uint8_t>& rec, const std::vector<double>& pcm, std::size_t count,
                 std::size_t at, long range, std::size_t& where) {
    count = std::min(count, pcm.size());
    double best = 0;
    for (long lag = -range; lag <= range; ++lag) {
        const long start = long(at) + lag;
        if (start < 0 || start + long(count) > long(rec.size())) continue;
        double xy = 0, xx = 0, yy = 0;
        for (std::size_t i = 0; i < count; ++i) {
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

// The first recorded byte heard at or after steady time `us`.
std::size_t byteHeardAfter(const std::vector<Arrival>& arrivals, std::size_t size, long long us) {
    std::size_t low = 0, high = size;
    while (low < high) {  // heardUs grows with the index
        const std::size_t mid = (low + high) / 2;
        const long long h = heardUs(arrivals, mid);
        if (h >= 0 && h < us) low = mid + 1;
        else high = mid;
    }
    return low;
}

struct Request {
    std::string label;
    int sound = 0;
    long long us = 0;
};

std::vector<Request> requestsIn(const QString& out, const QString& tag) {
    std::vector<Request> list;
    const QRegularExpression line("^" + tag + R"( (\S+) (\d+) (\d+))", QRegularExpression::MultilineOption);
    for (auto it = line.globalMatch(out); it.hasNext();) {
        const auto m = it.next();
        list.push_back({m.captured(1).toStdString(), m.captured(2).toInt(), m.captured(3).toLongLong()});
    }
    return list;
}

// Where a requested sample begins in the recording: the best match of its
// first `matchBytes` bytes from a little before the request was heard to
// 60 ms after, however loud the recording is there (a cut-off sample may
// still sound).
struct Found {
    double match = 0;
    std::size_t begins = 0;
    double latencyMs = 0;  // request to the sink, as the recorder bounds it
};
Found findHeard(const test::SoundServer& s, const std::vector<double>& pcm, std::size_t matchBytes, long long requestUs) {
    Found f;
    const std::size_t from = byteHeardAfter(s.arrivals, s.recording.size(), requestUs);
    f.match = bestMatch(s.recording, pcm, matchBytes, from + 200, 240, f.begins);
    f.latencyMs = double(heardUs(s.arrivals, f.begins) - requestUs) / 1000.0;
    return f;
}

TEST(QtWavePlayer, HeardTimesAreBoundedByLaterDeliveries) {
    // Deliveries every 20 ms of 160 bytes; one came 30 ms late.
    std::vector<Arrival> steady;
    for (int i = 1; i <= 50; ++i) steady.push_back({1000000 + i * 20000LL + (i == 20 ? 30000 : 0), 160u * i});
    EXPECT_EQ(heardUs(steady, 0), 1000000);
    EXPECT_EQ(heardUs(steady, 160 * 19 + 80), 1000000 + 19 * 20000 + 10000) << "the late one is not the bound";
    EXPECT_EQ(heardUs(steady, 160 * 50), -1) << "nothing came after";
    EXPECT_EQ(test::timelineSpreadUs(steady, 0), 30000);

    // A sink that stopped for half a second: the recording falls behind.
    std::vector<Arrival> holed = steady;
    for (std::size_t i = 25; i < holed.size(); ++i) holed[i].us += 500000;
    EXPECT_GE(test::timelineSpreadUs(holed, 0), 500000);
}

// Clicks at known, uneven times, played by a stream of their own.
constexpr int kPatternMs[] = {0, 250, 650, 1200, 1300, 1900};
constexpr int kPatternLengthMs = 2200;

TEST(QtWavePlayer, RecordingKeepsTheWallClock) {
    START_SERVER(run);
    QByteArray pattern(kPatternLengthMs * 8, char(0x80));
    for (const int ms : kPatternMs)
        for (int i = 0; i < 40; ++i) pattern[ms * 8 + i] = char((i / 4) % 2 ? 0x80 + 60 : 0x80 - 60);
    QFile file(run.dir.filePath("pattern.raw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pattern);
    file.close();
    run.server->collectFor(500);  // a stretch where nothing but the silent stream plays
    ASSERT_TRUE(run.server->playRaw(file.fileName()));
    run.server->collectFor(300);
    run.server->stopRecording();
    const test::SoundServer& s = *run.server;

    // The recorder delivered 8000 bytes a second of wall clock throughout,
    // quiet stretch included: no hole where nothing but silence played.
    const long long spread = test::timelineSpreadUs(s.arrivals, 200000);
    EXPECT_LT(spread, 40000) << "the recording does not keep to the wall clock";

    // The clicks come back at the pattern's spacing, in bytes and in the
    // wall-clock times the deliveries give them.
    std::vector<std::size_t> clicks;
    for (std::size_t i = 0; i < s.recording.size(); ++i) {
        if (!loud(s.recording[i], 20)) continue;
        if (clicks.empty() || i > clicks.back() + 400) clicks.push_back(i);
    }
    ASSERT_EQ(clicks.size(), std::size(kPatternMs)) << describe(segments(s.recording));
    double worstBytesMs = 0, worstClockMs = 0;
    for (std::size_t k = 1; k < clicks.size(); ++k) {
        const double expected = kPatternMs[k] - kPatternMs[0];
        const double byBytes = double(clicks[k] - clicks[0]) / 8.0;
        const double byClock = double(heardUs(s.arrivals, clicks[k]) - heardUs(s.arrivals, clicks[0])) / 1000.0;
        EXPECT_NEAR(byBytes, expected, 5.0) << "click " << k;  // the clicks' own stream may run late once
        EXPECT_NEAR(byClock, expected, 15.0) << "click " << k;
        worstBytesMs = std::max(worstBytesMs, std::abs(byBytes - expected));
        worstClockMs = std::max(worstClockMs, std::abs(byClock - expected));
    }
    std::printf("timeline: deliveries within %.1f ms of 8000 bytes/s; clicks off by at most %.2f ms (bytes), "
                "%.1f ms (wall clock)\n",
                double(spread) / 1000.0, worstBytesMs, worstClockMs);
}

TEST(QtWavePlayer, SamplesReachTheSoundServer) {
    START_SERVER(run);
    const ChildRun child = run.child("PlaysSamples");
    ASSERT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
    const test::SoundServer& s = *run.server;
    ASSERT_LT(test::timelineSpreadUs(s.arrivals, 200000), 40000) << "the recording does not keep to the wall clock";

    SoundTable table;
    loadSounds(table, QtAssetSource());

    // "Playing" lasts about as long as the sample, short or long: it ends
    // when the stream has taken the last byte, which a late feed takes up to
    // one buffer early.
    const auto buffer = QRegularExpression(R"(BUFFER_US=(\d+))").match(child.out);
    ASSERT_TRUE(buffer.hasMatch()) << child.out.toStdString();
    const double bufferMs = buffer.captured(1).toDouble() / 1000.0;
    std::printf("stream buffer %.1f ms\n", bufferMs);
    const QRegularExpression played(R"(^PLAYED (\d+) (\d+))", QRegularExpression::MultilineOption);
    int playedCount = 0;
    for (auto it = played.globalMatch(child.out); it.hasNext(); ++playedCount) {
        const auto m = it.next();
        const int n = m.captured(1).toInt();
        const double playedMs = m.captured(2).toDouble();
        const double lengthMs = double(pcmOf(table[n]).size()) / 8.0;
        std::printf("%s: playing %.0f ms of %.0f\n", std::string(soundBaseName(n)).c_str(), playedMs, lengthMs);
        EXPECT_GT(playedMs, lengthMs - bufferMs - 2) << soundBaseName(n) << ": later requests would cut its end";
        EXPECT_LT(playedMs, lengthMs + 40) << soundBaseName(n) << ": later requests would give way to silence";
    }
    EXPECT_EQ(playedCount, 3);

    // Every sample starts within 30 ms of its request, whole and undistorted.
    std::map<std::string, Found> found;
    for (const Request& r : requestsIn(child.out, "REQUEST")) {
        const std::vector<double> pcm = pcmOf(table[r.sound]);
        const Found f = findHeard(s, pcm, r.label == "whole" ? pcm.size() : 1600, r.us);
        std::printf("%-7s %-7s request to sound %5.1f ms, match %.3f\n", r.label.c_str(),
                    std::string(soundBaseName(r.sound)).c_str(), f.latencyMs, f.match);
        EXPECT_GT(f.match, 0.9) << r.label << " " << soundBaseName(r.sound) << " not heard";
        found[r.label + std::to_string(r.sound)] = f;
        // KABOEM rises from near silence: where it begins is known to a
        // few milliseconds only, too loosely for the clocks' check.
        if (r.label == "samestep") continue;
        EXPECT_GT(f.latencyMs, -2.0) << "heard before it was asked for: the clocks disagree";
        EXPECT_LE(f.latencyMs, kMostLatencyMs) << r.label << " " << soundBaseName(r.sound);
    }
    ASSERT_EQ(found.size(), 7u) << child.out.toStdString();

    // Nothing of the sample cut in its own step came before the one that
    // cut it: the sound heard begins where KABOEM does.
    const Found& sameStep = found["samestep" + std::to_string(kSoundKaboem)];
    for (const Segment& g : segments(s.recording)) {
        if (g.end <= sameStep.begins - std::min<std::size_t>(sameStep.begins, 400) || g.begin > sameStep.begins) continue;
        EXPECT_GE(g.begin + 8, sameStep.begins) << "ZWART leaked " << (sameStep.begins - g.begin) / 8 << " ms before KABOEM";
    }

    // No dropouts in the long one: 5 ms of silence where the sample is loud.
    const std::vector<double> lam = pcmOf(table[kSoundLam]);
    const std::size_t lamAt = found["whole" + std::to_string(kSoundLam)].begins;
    int dropouts = 0;
    for (std::size_t i = 0, flat = 0; i < lam.size() && lamAt + i < s.recording.size(); ++i) {
        const bool silent = !loud(s.recording[lamAt + i], 1) && std::abs(lam[i]) > 8;
        flat = silent ? flat + 1 : 0;
        if (flat == 40) ++dropouts;
    }
    EXPECT_EQ(dropouts, 0) << "the sound was starved while the game's thread was busy";

    // The cut: NEWROOM sounds up to the very byte where ROTS begins (the
    // request that gave way in between changed nothing).
    const Found& cut = found["cut" + std::to_string(kSoundNewRoom)];
    const Found& cutter = found["cutter" + std::to_string(kSoundRots)];
    const std::vector<double> newRoom = pcmOf(table[kSoundNewRoom]);
    const std::size_t cutLength = cutter.begins - cut.begins;
    EXPECT_NEAR(double(cutLength) / 8.0, kCutAfterMs, 40.0);
    std::size_t again = 0;
    EXPECT_GT(bestMatch(s.recording, newRoom, cutLength, cut.begins, 2, again), 0.95) << "cut short or broken";
    EXPECT_EQ(again, cut.begins);

    // Closing the player while a long sample sounds takes no time to speak of.
    const auto closed = QRegularExpression(R"(CLOSED_MS=(\d+))").match(child.out);
    ASSERT_TRUE(closed.hasMatch()) << child.out.toStdString();
    std::printf("closing the player while KABOEM sounds: %s ms\n", closed.captured(1).toStdString().c_str());
    EXPECT_LT(closed.captured(1).toInt(), 300) << "the end of the program waits for the sound";

    // stop() ends the sound within one buffer of its call.
    const Found& stopped = found["stopped" + std::to_string(kSoundNewRoom)];
    const auto stopAt = QRegularExpression(R"(^STOP (\d+))", QRegularExpression::MultilineOption).match(child.out);
    ASSERT_TRUE(stopAt.hasMatch()) << child.out.toStdString();
    const std::vector<Segment> heard = segments(s.recording);
    const auto stoppedOne = std::find_if(heard.begin(), heard.end(), [&](const Segment& g) {
        return g.begin <= stopped.begins + 400 && g.end > stopped.begins;
    });
    ASSERT_NE(stoppedOne, heard.end()) << describe(heard);
    const double afterStopMs = double(heardUs(s.arrivals, stoppedOne->end) - stopAt.captured(1).toLongLong()) / 1000.0;
    std::printf("stop() to silence %.1f ms; the cut one sounded %.0f ms\n", afterStopMs, double(cutLength) / 8.0);
    EXPECT_GT(afterStopMs, -5.0) << "silent before stop() was called";
    EXPECT_LE(afterStopMs, kMostLatencyMs) << "stop() did not end the sound";
}

TEST(QtWavePlayer, WalkingTenCellsSoundsEveryFootstep) {
    START_SERVER(run);
    const ChildRun child = run.child("WalksTenCells");
    ASSERT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
    const test::SoundServer& s = *run.server;
    ASSERT_LT(test::timelineSpreadUs(s.arrivals, 200000), 40000) << "the recording does not keep to the wall clock";

    SoundTable table;
    loadSounds(table, QtAssetSource());
    const std::vector<Request> steps = requestsIn(child.out, "FOOTSTEP");
    // Three steps a cell, a footstep every second step: 15 in ten cells.
    ASSERT_EQ(steps.size(), std::size_t(kWalkCells * 3 / 2)) << child.out.toStdString();
    // At Normal speed each footstep has ended before the next is asked for,
    // so the playing rules let every one sound, and every one is heard:
    // whole and within 30 ms of its request.
    double worst = 0;
    std::vector<std::size_t> begins;
    for (const Request& r : steps) {
        EXPECT_EQ(r.label, "quiet") << "a footstep gave way to the one before";
        const Found f = findHeard(s, pcmOf(table[r.sound]), 8000, r.us);
        EXPECT_GT(f.match, 0.9) << "footstep " << begins.size() << " (" << soundBaseName(r.sound) << ") not heard";
        EXPECT_LE(f.latencyMs, kMostLatencyMs) << "footstep " << begins.size();
        EXPECT_GT(f.latencyMs, -2.0) << "heard before it was asked for: the clocks disagree";
        worst = std::max(worst, f.latencyMs);
        begins.push_back(f.begins);
    }
    // Heard as far apart as they were asked for (a step pair, 100 ms, give
    // or take the child's own timing on a busy machine).
    for (std::size_t i = 1; i < begins.size(); ++i) {
        const double asked = double(steps[i].us - steps[i - 1].us) / 1000.0;
        EXPECT_NEAR(asked, 2 * kNormalStepMs, 40.0) << "footstep " << i << " was asked for off the beat";
        EXPECT_NEAR(double(begins[i] - begins[i - 1]) / 8.0, asked, 15.0) << "footstep " << i;
    }

    // Nothing else was heard: one sound for each footstep.
    const std::vector<Segment> heard = segments(s.recording);
    EXPECT_EQ(heard.size(), steps.size()) << describe(heard);
    std::printf("walking %d cells: %zu footsteps asked for, %zu sounds heard; request to sound at most %.1f ms\n",
                kWalkCells, steps.size(), heard.size(), worst);
}

TEST(QtWavePlayer, SilentStreamCostsAlmostNothing) {
    START_SERVER(run);
    const ChildRun child = run.child("StaysOpenQuietly");
    ASSERT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
    const auto m = QRegularExpression(R"(IDLE_CPU_PERCENT=([\d.]+))").match(child.out);
    ASSERT_TRUE(m.hasMatch()) << child.out.toStdString();
    std::printf("the open, silent stream costs %.2f %% of a core\n", m.captured(1).toDouble());
    EXPECT_LT(m.captured(1).toDouble(), 5.0) << "the feed spins";
}

// After a second of silence the stream is closed and the audio thread
// sleeps: the process costs next to nothing and the sound server has no
// stream of it to mix. The next request is still heard within 30 ms, whole. With
// Sound off the stream rests as soon as the last sample has ended. The
// stream carries the game's name, icon and role.
TEST(QtWavePlayer, QuietStreamRestsAndWakesInTime) {
    START_SERVER(run);
    const ChildRun child = run.child("RestsWhenQuiet");
    ASSERT_EQ(child.exitCode, 0) << child.out.toStdString() << child.err.toStdString();
    const test::SoundServer& s = *run.server;
    ASSERT_LT(test::timelineSpreadUs(s.arrivals, 200000), 40000) << "the recording does not keep to the wall clock";
    const auto number = [&](const char* name) {
        const auto m = QRegularExpression(QString(name) + R"(=(-?[\d.]+))").match(child.out);
        EXPECT_TRUE(m.hasMatch()) << name << " missing: " << child.out.toStdString();
        return m.captured(1).toDouble();
    };

    const double restedAfter = number("RESTED_AFTER_MS");
    EXPECT_GE(restedAfter, 900) << "it rested before a second of silence";
    EXPECT_LE(restedAfter, 1500) << "it did not rest after a second of silence";
    const double cpu = number("RESTING_CPU_PERCENT");
    const double perSecond = number("RESTING_SWITCHES_PER_S");
    std::printf("resting: %.3f %% of a core, %.1f context switches a second (rested after %.0f ms)\n", cpu, perSecond,
                restedAfter);
    EXPECT_LE(cpu, 0.1) << "the resting stream still costs the game";
    EXPECT_LE(perSecond, 20.0) << "the audio thread does not sleep";  // it fed 70 times a second

    // The server's streams while it rests (the test's own silent one only)
    // and while a sample sounds.
    const auto listed = [&](const QString& tag) {
        const auto begin = child.out.indexOf(tag + "_BEGIN");
        const auto end = child.out.indexOf(tag + "_END");
        EXPECT_TRUE(begin >= 0 && end > begin) << child.out.toStdString();
        return child.out.mid(begin, end - begin);
    };
    const QString resting = listed("RESTING");
    EXPECT_FALSE(resting.contains("Zembrilote")) << "the resting stream is still open:\n" << resting.toStdString();
    const QString playing = listed("PLAYING");
    for (const char* line : {"application.name = \"Zembrilote\"", "application.icon_name = \"org.zembrilote.zembrilote\"",
                             "media.role = \"game\""}) {
        EXPECT_TRUE(playing.contains(line)) << "the stream lacks " << line << ":\n" << playing.toStdString();
    }

    EXPECT_EQ(number("RESTING_AT_REQUEST"), 1) << "the first request did not find the stream resting";
    SoundTable table;
    loadSounds(table, QtAssetSource());
    int heard = 0;
    for (const Request& r : requestsIn(child.out, "REQUEST")) {
        const std::vector<double> pcm = pcmOf(table[r.sound]);
        const Found f = findHeard(s, pcm, r.label == "rested" ? pcm.size() : 1600, r.us);
        std::printf("%-7s %-7s request to sound %5.1f ms, match %.3f\n", r.label.c_str(),
                    std::string(soundBaseName(r.sound)).c_str(), f.latencyMs, f.match);
        EXPECT_GT(f.match, 0.9) << r.label << " " << soundBaseName(r.sound) << " not heard";
        // A fresh stream's first bytes are mixed into what the sink has
        // rendered already (the server rewinds it), so the monitor may give
        // them up to the sink's 20 ms latency ahead of the wall clock.
        EXPECT_GT(f.latencyMs, -25.0) << "heard before it was asked for: the clocks disagree";
        EXPECT_LE(f.latencyMs, kMostLatencyMs) << r.label << " " << soundBaseName(r.sound);
        ++heard;
    }
    EXPECT_EQ(heard, 3);

    const double offEnded = number("OFF_SAMPLE_ENDED_MS");
    const double offRested = number("OFF_RESTED_AFTER_MS");
    std::printf("Sound off: the sample ended %.0f ms later, the stream rested %.0f ms after that\n", offEnded, offRested);
    EXPECT_GT(offEnded, 500) << "switching Sound off cut the sample";
    EXPECT_GE(offRested, 0) << "with Sound off the stream did not rest";
    EXPECT_LT(offRested, 400) << "with Sound off the stream waited for a second of silence";
}

// The game as its own process, with a sound server: its stream carries the
// demo's sounds, and once it is told to quit (SIGTERM is an orderly Quit)
// the whole program, sink and audio thread included, is gone well within
// 0.3 s.
TEST(QtWavePlayer, GameEndsPromptlyWithASoundServer) {
    START_SERVER(run);
    QFile::copy(QString(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", run.dir.filePath("ROOMS.DAT"));
    QProcess game;
    QProcessEnvironment env = run.env;
    env.insert("QT_QPA_PLATFORM", "offscreen");
    game.setProcessEnvironment(env);
    game.setWorkingDirectory(run.dir.path());
    game.start(QString(ZEMBRILOTE_BUILD_DIR) + "/app/zembrilote", {});
    ASSERT_TRUE(game.waitForStarted(10000));
    // The title's two seconds, then the demo and its sounds.
    const std::size_t before = run.server->recording.size();
    run.server->collectFor(6000);
    ASSERT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();
    const std::vector<Segment> heard = segments(
        std::vector<std::uint8_t>(run.server->recording.begin() + long(before), run.server->recording.end()));
    EXPECT_GE(heard.size(), 1u) << "the demo was not heard: the game had no stream";

    QElapsedTimer clock;
    clock.start();
    ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), SIGTERM), 0);
    ASSERT_TRUE(game.waitForFinished(10000));
    const qint64 endMs = clock.elapsed();
    std::printf("the game ended %lld ms after it was told to quit (%zu sounds heard before)\n",
                static_cast<long long>(endMs), heard.size());
    EXPECT_EQ(game.exitCode(), 0);
    EXPECT_LT(endMs, 300);
}

}  // namespace
}  // namespace zem
