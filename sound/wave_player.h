// What the sound rules need of the platform's wave player: start one whole
// wave image from memory without waiting, stop the one sounding at once, and
// tell whether one is sounding now. The game uses Qt Multimedia; tests use a
// fake whose "is playing" they control.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zem {

class WavePlayer {
public:
    virtual ~WavePlayer() = default;
    // Starts the wave image (a whole RIFF WAVE file) and returns at once; a
    // sample already sounding is cut off. The bytes stay valid while it plays.
    virtual void play(const std::uint8_t* wave, std::size_t size) = 0;
    // Ends the sample that is sounding, if any.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // Follows the Sound switch: while it is off no sample is asked for, so
    // the output may rest as soon as the one sounding has ended.
    virtual void setSoundOn(bool /*on*/) {}
};

}  // namespace zem
