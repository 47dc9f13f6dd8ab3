// The output stream's next bytes; see sample_mixer.h.
#include "sound/qt/sample_mixer.h"

#include <algorithm>
#include <cstring>

namespace zem {

// Keeps pointer, length and position in step under one mutex, which each method takes, so fill()
// never sees a half-changed sample.
void SampleMixer::play(const std::uint8_t* pcm, std::size_t size) {
    const std::lock_guard lock(mutex_);
    pcm_ = size > 0 ? pcm : nullptr;
    size_ = pcm_ ? size : 0;
    position_ = 0;
}

void SampleMixer::stop() {
    const std::lock_guard lock(mutex_);
    pcm_ = nullptr;
    size_ = 0;
    position_ = 0;
}

bool SampleMixer::isPlaying() const {
    const std::lock_guard lock(mutex_);
    return position_ < size_;
}

void SampleMixer::fill(std::uint8_t* out, std::size_t size) {
    const std::lock_guard lock(mutex_);
    // position_ never passes size_, so the subtraction cannot wrap; with 100 bytes left and 256
    // asked for, 100 are copied and 156 become silence.
    const std::size_t taken = std::min(size, size_ - position_);
    if (taken > 0) {
        std::memcpy(out, pcm_ + position_, taken);
        position_ += taken;
    }
    std::memset(out + taken, kSilence, size - taken);
}

}  // namespace zem
