// One QAudioSink in push mode, topped up from the audio thread with whatever
// the stream has room for: the current sample from the mixer, or silence.
// The stream's buffer is kept small, so a request is heard within one
// buffer: 28 ms are asked for and PulseAudio grants about 21 ms, under the
// 30 ms a player notices.
//
// While a sample plays the stream is topped up every 7 ms, which leaves
// 14 ms queued at the lowest; that held without an underrun on two cores
// shared with busy loops, where 10 ms ticks ran dry several times a second.
// In silence a tick every 14 ms is enough (a dry spell of silence is not
// heard). A request wakes the thread at once, so its first bytes go out
// without waiting for a tick.
//
// The stream rests when nothing has sounded for a second, or as soon as the
// sample sounding ends with Sound off: the feed stops, the silence queued
// plays out, and the stream is closed, so the sound server has nothing of
// the game's to mix, its sink may suspend, and the audio thread sleeps
// until the next request. That request opens the stream again (a couple of
// round trips to the server) and fills it at once; with nothing queued
// ahead of it, it is heard sooner than one that follows silence. Closed
// rather than corked: a corked stream keeps its short latency asked of the
// sink, which then still wakes every few milliseconds.
//
// Push mode rather than pull: a pulled sink asks for one 20 ms period per
// tick of its own timer, which needs a buffer of several periods and so a
// later sound; here the feed follows the stream's free room directly.
#include "sound/qt/qt_wave_player.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QSemaphore>
#include <QThread>

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "sound/wave_file.h"

namespace zem {

namespace {

constexpr int kSampleRate = 8000;
constexpr qsizetype kStreamBufferBytes = 224;  // 28 ms at 8000 bytes a second
constexpr std::chrono::milliseconds kPlayingTick{7};
constexpr std::chrono::milliseconds kQuietTick{14};
constexpr std::chrono::milliseconds kRestAfter{1000};  // of silence, Sound on
// What the stream's queue of silence needs to play out, beyond its length.
constexpr std::chrono::milliseconds kDrainMargin{30};

QtMessageHandler previousHandler = nullptr;

// Qt's PulseAudio backend reports a missing server through plain qWarning,
// so the filter goes by the text as well as by category.
void dropAudioWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const bool audio = text.startsWith(QLatin1String("PulseAudioService")) ||
                       text.startsWith(QLatin1String("QPulseAudio")) ||
                       (context.category && QLatin1String(context.category).startsWith(QLatin1String("qt.multimedia")));
    if (audio && type != QtFatalMsg) return;
    if (previousHandler) previousHandler(type, context, text);
}

}  // namespace

// The audio thread: opens the sink, tops it up at every tick and whenever a
// sample is asked for, rests it when it has long been quiet, until told to
// stop, and closes it. A plain wait for the next tick rather than a timer of
// an event loop, which costs several times more per wake-up.
class SinkFeeder : public QThread {
public:
    SinkFeeder(SampleMixer& mixer, const QAudioDevice& device, const QAudioFormat& format)
        : mixer_(mixer), device_(device), format_(format) {}

    // Starts the thread and waits until the stream runs; false when it
    // cannot be opened (the thread has ended then).
    bool open() {
        start(QThread::TimeCriticalPriority);
        opened_.acquire();
        return bufferBytes_ > 0;
    }
    qsizetype bufferBytes() const { return bufferBytes_; }

    // A sample was asked for: top the stream up now.
    void wake() {
        {
            const std::lock_guard lock(wakeMutex_);
            woken_ = true;
        }
        wakeUp_.notify_one();
    }

    // With Sound off the stream rests as soon as the sample sounding ends.
    void setSoundOn(bool on) {
        const std::lock_guard lock(wakeMutex_);
        soundOn_ = on;
    }

    // Whether the stream rests now (for tests).
    bool resting() const {
        const std::lock_guard lock(wakeMutex_);
        return resting_;
    }

    void close() {
        {
            const std::lock_guard lock(wakeMutex_);
            stopping_ = true;
        }
        wakeUp_.notify_one();
        wait();
    }

protected:
    void run() override {
        QAudioSink sink(device_, format_);
        sink.setBufferSize(kStreamBufferBytes);
        QIODevice* stream = sink.start();
        if (!stream || sink.error() != QAudio::NoError) {
            opened_.release();
            return;
        }
        bufferBytes_ = sink.bufferSize();
        const auto drain = std::chrono::microseconds(qint64(bufferBytes_) * 1000000 / kSampleRate) + kDrainMargin;
        opened_.release();

        using Clock = std::chrono::steady_clock;
        Clock::time_point next = Clock::now();
        Clock::time_point lastSounded = next;  // the stream opened quiet
        std::unique_lock lock(wakeMutex_);
        while (!stopping_) {
            lock.unlock();
            if (stream) feed(sink, *stream);
            const Clock::time_point now = Clock::now();
            const bool playing = mixer_.isPlaying();
            if (playing) lastSounded = now;
            next = std::max(next + (playing ? kPlayingTick : kQuietTick), now);
            lock.lock();
            woken_ = false;
            if (!playing && (!soundOn_ || now - lastSounded >= kRestAfter)) {
                // Let the queued silence play out, then close the stream.
                if (wakeUp_.wait_for(lock, drain, [this] { return woken_ || stopping_; })) continue;
                lock.unlock();
                sink.stop();
                stream = nullptr;
                lock.lock();
                resting_ = true;
                wakeUp_.wait(lock, [this] { return woken_ || stopping_; });
                resting_ = false;
                if (stopping_) break;
                lock.unlock();
                sink.setBufferSize(kStreamBufferBytes);
                stream = sink.start();
                if (!stream || sink.error() != QAudio::NoError) {
                    mixer_.stop();  // the server went away: nothing sounds
                    stream = nullptr;
                }
                lock.lock();
                next = Clock::now();
                lastSounded = next;
                continue;
            }
            wakeUp_.wait_until(lock, next, [this] { return woken_ || stopping_; });
            if (woken_) next = Clock::now();
        }
        lock.unlock();
        if (stream) sink.stop();
    }

private:
    // Fills the stream's free room, so it always holds one buffer ahead.
    void feed(QAudioSink& sink, QIODevice& stream) {
        qsizetype room = sink.bytesFree();
        while (room > 0) {
            const auto n = std::min<qsizetype>(room, qsizetype(chunk_.size()));
            mixer_.fill(chunk_.data(), std::size_t(n));
            const qint64 written = stream.write(reinterpret_cast<const char*>(chunk_.data()), n);
            if (written <= 0) return;
            room -= written;
        }
    }

    SampleMixer& mixer_;
    const QAudioDevice device_;
    const QAudioFormat format_;
    QSemaphore opened_;
    mutable std::mutex wakeMutex_;
    std::condition_variable wakeUp_;
    bool woken_ = false;     // a sample was asked for since the last feed
    bool stopping_ = false;
    bool soundOn_ = true;
    bool resting_ = false;
    qsizetype bufferBytes_ = 0;
    std::array<std::uint8_t, 512> chunk_{};
};

void quietenAudioWarnings() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(dropAudioWarnings);
}

void labelAudioStream(const QString& applicationName, const QString& iconName) {
    // libpulse adds PULSE_PROP_OVERRIDE_<key> to its client's properties,
    // over the name Qt gives it; a value already in the environment stays.
    const auto label = [](const char* key, const QString& value) {
        if (value.isEmpty()) return;
        const QByteArray name = QByteArray("PULSE_PROP_OVERRIDE_") + key;
        ::setenv(name.constData(), value.toUtf8().constData(), 0);
    };
    label("application.name", applicationName);
    label("application.icon_name", iconName);
    label("media.role", QStringLiteral("game"));
}

QtWavePlayer::QtWavePlayer() {
    if (QMediaDevices::audioOutputs().isEmpty()) return;  // no sound server: stay silent
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    auto feeder = std::make_unique<SinkFeeder>(mixer_, QMediaDevices::defaultAudioOutput(), format);
    feeder->setObjectName(QStringLiteral("audio"));
    if (!feeder->open()) return;
    bufferUs_ = qint64(feeder->bufferBytes()) * 1000000 / kSampleRate;
    feeder_ = std::move(feeder);
}

QtWavePlayer::~QtWavePlayer() {
    if (feeder_) feeder_->close();
}

void QtWavePlayer::play(const std::uint8_t* wave, std::size_t size) {
    if (!feeder_) return;
    WaveImage image;
    if (!parseWave(wave, size, image) || image.formatTag != 1 || image.channels != 1 ||
        image.sampleRate != kSampleRate || image.bitsPerSample != 8 || image.dataSize == 0)
        return;
    mixer_.play(image.data, image.dataSize);
    feeder_->wake();
}

void QtWavePlayer::stop() { mixer_.stop(); }

void QtWavePlayer::setSoundOn(bool on) {
    if (feeder_) feeder_->setSoundOn(on);
}

bool QtWavePlayer::resting() const { return feeder_ && feeder_->resting(); }

bool QtWavePlayer::isPlaying() const { return feeder_ && mixer_.isPlaying(); }

}  // namespace zem
