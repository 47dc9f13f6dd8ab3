// The wave player on Qt Multimedia: one QAudioSink, kept for the whole run
// and fed in pull mode from a QBuffer over the sample bytes in memory.
// The sink lives on a thread of its own, because in pull mode it is fed by
// timers of its thread: on the game's thread, which handles messages once a
// step, a slow step speed would starve it and chop the sound. Without an
// audio output there is no thread, and the player stays silent.
#pragma once

#include <QAudioFormat>
#include <QThread>

#include "sound/wave_player.h"

namespace zem {

class SinkWorker;

class QtWavePlayer : public WavePlayer {
public:
    QtWavePlayer();
    ~QtWavePlayer() override;

    // Each call waits for the audio thread: a start takes a millisecond or
    // two, a question a few microseconds.
    void play(const std::uint8_t* wave, std::size_t size) override;
    void stop() override;
    bool isPlaying() const override;

    // False when the machine has no audio output; play() then does nothing.
    bool hasOutput() const { return worker_ != nullptr; }

private:
    QThread thread_;
    SinkWorker* worker_ = nullptr;  // lives on thread_
};

// The sink's reports about a missing sound server are of no use to a
// player; this keeps them off standard error. The game calls it once at
// start, before the first QMediaDevices use.
void quietenAudioWarnings();

}  // namespace zem
