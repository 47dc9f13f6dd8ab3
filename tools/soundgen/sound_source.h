// Reading the sound source text (assets/sounds/sounds.txt).
//
//   sound NAME LENGTH_MS [peak=0.8]
//   voice WAVE key=value ...
//
// '#' starts a comment. Voices belong to the sound above them.
#pragma once

#include <string>
#include <vector>

#include "tools/soundgen/sound_recipe.h"

namespace zem::soundgen {

// Parses the whole text. On a mistake returns false with "line N: what" in error.
bool parseSoundSource(const std::string& text, std::vector<SoundRecipe>& sounds, std::string& error);

}  // namespace zem::soundgen
