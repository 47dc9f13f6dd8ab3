// The wave player on Qt Multimedia: one QAudioSink, opened when the player
// is made and kept for the whole run. While sounds come it is fed with
// silence whenever no sample plays, and a sample is mixed into that one
// stream, so no sound waits for a stream to start, none is lost to a fresh
// stream's start-up, and the sound server sees a single playback stream
// instead of one per sound. After a second with nothing to play, or once
// Sound is off, the stream rests (closed) and costs nothing until the next
// sample.
//
// The sink lives on a thread of its own that tops the stream up every few
// milliseconds: the game's thread, which handles messages once a step and
// spins in its step wait, could not keep it fed. Without an audio output
// there is no thread, and the player stays silent.
#pragma once

#include <QtGlobal>
#include <memory>

#include "sound/qt/sample_mixer.h"
#include "sound/wave_player.h"

namespace zem {

class SinkFeeder;

class QtWavePlayer : public WavePlayer {
public:
    QtWavePlayer();
    ~QtWavePlayer() override;

    // None of these waits for the audio thread; each takes a lock that the
    // audio thread holds only while it copies a few hundred bytes.
    void play(const std::uint8_t* wave, std::size_t size) override;
    void stop() override;
    bool isPlaying() const override;
    void setSoundOn(bool on) override;

    // True while the stream rests: closed, the audio thread asleep.
    bool resting() const;

    // False when the machine has no audio output; play() then does nothing.
    bool hasOutput() const { return feeder_ != nullptr; }
    // How much the stream holds ahead of what sounds, in microseconds: the
    // most a request waits for its first byte to be heard (0 without output).
    qint64 bufferUs() const { return bufferUs_; }

private:
    SampleMixer mixer_;
    std::unique_ptr<SinkFeeder> feeder_;  // the audio thread, with the sink
    qint64 bufferUs_ = 0;
};

// The sink's reports about a missing sound server are of no use to a
// player; this keeps them off standard error. The game calls it once at
// start, before the first QMediaDevices use.
void quietenAudioWarnings();

// How the sound server and its mixers show the game's stream: the
// application's name and icon, and the role "game" (Qt Multimedia gives its
// streams none of these). They reach the server as properties of its client,
// read from the environment when Qt first connects to it, so this must run
// before the first QMediaDevices use and before other threads start. Values
// the user set in PULSE_PROP_OVERRIDE still win.
void labelAudioStream(const QString& applicationName, const QString& iconName);

}  // namespace zem
