// The wave player on Qt Multimedia: one QAudioSink, kept for the whole run
// and fed in pull mode from a QBuffer over the sample bytes in memory.
// Without an audio output it stays silent and says nothing is playing.
#pragma once

#include <QAudioFormat>
#include <QBuffer>
#include <QByteArray>
#include <memory>

#include "sound/wave_player.h"

class QAudioSink;

namespace zem {

class QtWavePlayer : public WavePlayer {
public:
    QtWavePlayer();
    // Deleting the sink pumps the event loop inside Qt, so destroy the
    // player only once the game's loops have ended.
    ~QtWavePlayer() override;

    void play(const std::uint8_t* wave, std::size_t size) override;
    void stop() override;
    bool isPlaying() const override;

    // False when the machine has no audio output; play() then does nothing.
    bool hasOutput() const { return sink_ != nullptr; }

private:
    QAudioFormat format_;
    std::unique_ptr<QAudioSink> sink_;
    QByteArray pcm_;  // raw view of the sample's data chunk, no copy
    QBuffer buffer_;
    qint64 durationUs_ = 0;
};

// The sink's reports about a missing sound server are of no use to a
// player; this keeps them off standard error. The game calls it once at
// start, before the first QMediaDevices use.
void quietenAudioWarnings();

}  // namespace zem
