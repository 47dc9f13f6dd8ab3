// The wave image the game embeds: RIFF WAVE, PCM, 8000 Hz, 8 bits, one
// channel, with a 36-byte "smpl" chunk after the data.
#pragma once

#include <cstdint>
#include <vector>

namespace zem::soundgen {

std::vector<std::uint8_t> waveImage(const std::vector<std::uint8_t>& samples);

}  // namespace zem::soundgen
