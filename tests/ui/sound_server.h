// A private PulseAudio server for the real-time sound tests: a null sink, a
// silent low-latency stream that keeps the sink running (a null sink's
// monitor gives data only while some stream plays, so without it the
// recording would skip the quiet stretches), and a recorder of the sink's
// monitor whose every delivery is stamped with the steady clock.
//
// The steady clock is the same in every process on the machine, so a child's
// requests and the recorder's arrivals can be compared.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class QTemporaryDir;

namespace zem::test {

long long steadyUs();

// Where a sound server and its clients meet, with autospawn off so no
// client starts a server of its own.
QProcessEnvironment privateAudioEnvironment(const QTemporaryDir& dir);

// "" when pulseaudio and its clients are installed, else what is missing.
QString missingAudioTools();

// Deliveries of a recorder: when each came, by the steady clock, and how
// many bytes (8000 a second) had come by then.
struct Arrival {
    long long us = 0;
    std::size_t total = 0;
};

// When recorded byte `index` had been played into the sink at the latest:
// every delivery after it bounds that from above by its own time less the
// bytes that came after the one asked for. The recorder's own delay stays
// in, so a sound was heard no later than this. -1 if nothing came after.
long long heardUs(const std::vector<Arrival>& arrivals, std::size_t index);

// How far the deliveries stray from a steady 8000 bytes a second, in
// microseconds (largest minus smallest of arrival time less the recorded
// time), leaving out the first `settleUs` of the recording. A recording
// with a hole (a sink that stopped) strays by at least the hole.
long long timelineSpreadUs(const std::vector<Arrival>& arrivals, long long settleUs);

class SoundServer {
public:
    explicit SoundServer(const QProcessEnvironment& env) : env_(env) {}
    ~SoundServer();

    // Starts the server, the silent stream and the recorder; "" when all is
    // running, else why not.
    QString start();

    // Plays unsigned 8-bit 8000 Hz bytes through a stream of their own
    // (pacat), while the recorder runs; returns when they have been played.
    bool playRaw(const QString& file);

    // Takes what the recorder has delivered and notes when it came.
    void collect();
    // Collects for `ms` milliseconds.
    void collectFor(int ms);
    void stopRecording();

    std::vector<std::uint8_t> recording;
    std::vector<Arrival> arrivals;

private:
    std::pair<int, QString> pactl(const QStringList& args);

    QProcessEnvironment env_;
    QProcess server_, silence_, recorder_;
};

}  // namespace zem::test
