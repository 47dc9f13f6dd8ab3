// Playing one sample at a time on a reused QAudioSink.
//
// QSoundEffect is not used: it stops its sink as soon as the data is written
// and cuts the end off every sample. A reused sink shrinks its buffer on every
// start unless it is set again, and reports IdleState well before the sound
// has left the speaker, so "playing" also counts the idle time until the
// sample's own length has been processed.
#include "sound/qt/qt_wave_player.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

#include "sound/wave_file.h"

namespace zem {

namespace {

constexpr int kSampleRate = 8000;
constexpr qsizetype kSinkBufferBytes = 1160;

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

void quietenAudioWarnings() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    previousHandler = qInstallMessageHandler(dropAudioWarnings);
}

QtWavePlayer::QtWavePlayer() {
    format_.setSampleRate(kSampleRate);
    format_.setChannelCount(1);
    format_.setSampleFormat(QAudioFormat::UInt8);
    if (QMediaDevices::audioOutputs().isEmpty()) return;  // no sound server: stay silent
    sink_ = std::make_unique<QAudioSink>(QMediaDevices::defaultAudioOutput(), format_);
}

QtWavePlayer::~QtWavePlayer() {
    if (sink_) sink_->stop();
    sink_.reset();
    buffer_.close();
}

void QtWavePlayer::play(const std::uint8_t* wave, std::size_t size) {
    if (!sink_) return;
    WaveImage image;
    if (!parseWave(wave, size, image) || image.formatTag != 1 || image.channels != 1 ||
        image.sampleRate != kSampleRate || image.bitsPerSample != 8 || image.dataSize == 0)
        return;
    stop();
    pcm_ = QByteArray::fromRawData(reinterpret_cast<const char*>(image.data), qsizetype(image.dataSize));
    buffer_.setBuffer(&pcm_);
    buffer_.open(QIODevice::ReadOnly);
    durationUs_ = waveDurationUs(image);
    sink_->setBufferSize(kSinkBufferBytes);
    sink_->start(&buffer_);
}

void QtWavePlayer::stop() {
    if (!sink_) return;
    if (sink_->state() != QAudio::StoppedState) sink_->stop();
    buffer_.close();
}

bool QtWavePlayer::isPlaying() const {
    if (!sink_) return false;
    switch (sink_->state()) {
        case QAudio::ActiveState: return true;
        case QAudio::IdleState: return sink_->processedUSecs() < durationUs_;
        default: return false;
    }
}

}  // namespace zem
