// Playing one sample at a time on a reused QAudioSink.
//
// QSoundEffect is not used: it stops its sink as soon as the data is written
// and cuts the end off every sample. A reused sink shrinks its buffer on every
// start unless it is set again, and reports IdleState well before the sound
// has left the speaker, so "playing" also counts the idle time until the
// sample's own length has been processed. That count can lag behind on a
// busy machine (a 46 ms footstep still "playing" 100 ms after it began, so
// the next one gave way), so a sample also stops counting as playing once
// its length and the output's latency have passed since it started.
#include "sound/qt/qt_wave_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QBuffer>
#include <QByteArray>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QObject>

#include "sound/wave_file.h"

namespace zem {

namespace {

constexpr int kSampleRate = 8000;
constexpr qsizetype kSinkBufferBytes = 1160;
constexpr qint64 kOutputLatencyUs = 40000;  // request to sound, as measured, with room to spare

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

// Everything that touches the sink, run on the audio thread.
class SinkWorker : public QObject {
public:
    void open(const QAudioDevice& device, const QAudioFormat& format) {
        sink_ = new QAudioSink(device, format, this);
        buffer_ = new QBuffer(this);
    }

    void close() {
        stop();
        delete sink_;  // runs the audio thread's events, not the game's
        sink_ = nullptr;
    }

    void start(const char* pcm, qsizetype size, qint64 durationUs) {
        stop();
        pcm_ = QByteArray::fromRawData(pcm, size);
        buffer_->setBuffer(&pcm_);
        buffer_->open(QIODevice::ReadOnly);
        durationUs_ = durationUs;
        sink_->setBufferSize(kSinkBufferBytes);
        sink_->start(buffer_);
        started_.start();
    }

    void stop() {
        if (sink_->state() != QAudio::StoppedState) sink_->stop();
        buffer_->close();
    }

    bool playing() const {
        if (started_.nsecsElapsed() / 1000 >= durationUs_ + kOutputLatencyUs) return false;
        switch (sink_->state()) {
            case QAudio::ActiveState: return true;
            case QAudio::IdleState: return sink_->processedUSecs() < durationUs_;
            default: return false;
        }
    }

private:
    QAudioSink* sink_ = nullptr;
    QBuffer* buffer_ = nullptr;
    QByteArray pcm_;  // raw view of the sample's data chunk, no copy
    qint64 durationUs_ = 0;
    QElapsedTimer started_;
};

namespace {

template <typename F>
void onAudioThread(SinkWorker* worker, F&& work) {
    QMetaObject::invokeMethod(worker, std::forward<F>(work), Qt::BlockingQueuedConnection);
}

}  // namespace

void quietenAudioWarnings() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(dropAudioWarnings);
}

QtWavePlayer::QtWavePlayer() {
    if (QMediaDevices::audioOutputs().isEmpty()) return;  // no sound server: stay silent
    QAudioFormat format;
    format.setSampleRate(kSampleRate);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::UInt8);
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();

    thread_.setObjectName(QStringLiteral("audio"));
    worker_ = new SinkWorker;
    worker_->moveToThread(&thread_);
    thread_.start();
    onAudioThread(worker_, [w = worker_, &device, &format] { w->open(device, format); });
}

QtWavePlayer::~QtWavePlayer() {
    if (!worker_) return;
    onAudioThread(worker_, [w = worker_] {
        w->close();
        delete w;
    });
    thread_.quit();
    thread_.wait();
}

void QtWavePlayer::play(const std::uint8_t* wave, std::size_t size) {
    if (!worker_) return;
    WaveImage image;
    if (!parseWave(wave, size, image) || image.formatTag != 1 || image.channels != 1 ||
        image.sampleRate != kSampleRate || image.bitsPerSample != 8 || image.dataSize == 0)
        return;
    const char* pcm = reinterpret_cast<const char*>(image.data);
    const auto bytes = qsizetype(image.dataSize);
    const qint64 durationUs = waveDurationUs(image);
    onAudioThread(worker_, [w = worker_, pcm, bytes, durationUs] { w->start(pcm, bytes, durationUs); });
}

void QtWavePlayer::stop() {
    if (!worker_) return;
    onAudioThread(worker_, [w = worker_] { w->stop(); });
}

bool QtWavePlayer::isPlaying() const {
    if (!worker_) return false;
    bool playing = false;
    onAudioThread(worker_, [w = worker_, &playing] { playing = w->playing(); });
    return playing;
}

}  // namespace zem
