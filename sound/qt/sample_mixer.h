// What the one output stream plays next: the current sample from where it
// has got to, else silence. The game's thread starts and stops samples; the
// audio thread takes the bytes as the stream asks for them. A start or a
// stop takes effect at the next byte handed over, so a new sample follows
// the bytes already queued in the stream without a gap, and the queue bounds
// how late it sounds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>

namespace zem {

class SampleMixer {
public:
    // Unsigned 8-bit silence.
    static constexpr std::uint8_t kSilence = 0x80;

    // The PCM bytes stay valid while they play; a sample under way is cut.
    void play(const std::uint8_t* pcm, std::size_t size);
    void stop();
    // True from play() until the stream has been given the sample's last
    // byte, that is for the sample's length once the stream takes it.
    bool isPlaying() const;

    // Writes the next `size` bytes of output: the sample, then silence.
    void fill(std::uint8_t* out, std::size_t size);

private:
    mutable std::mutex mutex_;
    const std::uint8_t* pcm_ = nullptr;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
};

}  // namespace zem
