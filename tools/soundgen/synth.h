// Turning a sound's voices into 8-bit samples at 8000 Hz.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/soundgen/sound_recipe.h"

namespace zem::soundgen {

inline constexpr int kSampleRate = 8000;

// Unsigned 8-bit samples (128 = silence), exactly lengthMs * 8 of them. The
// mix is scaled to the sound's peak and begins and ends at silence.
std::vector<std::uint8_t> renderSound(const SoundRecipe& sound);

}  // namespace zem::soundgen
