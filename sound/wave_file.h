// Reading the chunks of a RIFF WAVE image in memory: the format, where the
// sample bytes are, and the optional "smpl" chunk. The player hands only the
// sample bytes to the sound device; tests check the generated samples with it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zem {

struct WaveImage {
    std::uint16_t formatTag = 0;  // 1 = PCM
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
    const std::uint8_t* data = nullptr;  // the "data" chunk's bytes
    std::size_t dataSize = 0;
    const std::uint8_t* smpl = nullptr;  // the "smpl" chunk's bytes, null if none
    std::size_t smplSize = 0;
};

// False when the bytes are not a RIFF WAVE image with a "fmt " and a "data"
// chunk that lie wholly inside it.
bool parseWave(const std::uint8_t* bytes, std::size_t size, WaveImage& image);

// Length of the sample in microseconds (0 for a malformed format).
std::int64_t waveDurationUs(const WaveImage& image);

}  // namespace zem
