// A sound as written in the source text: its length, its peak level and the
// voices that are mixed into it.
#pragma once

#include <string>
#include <vector>

namespace zem::soundgen {

enum class Wave { Sine, Triangle, Square, Saw, Noise };

struct Voice {
    Wave wave = Wave::Sine;
    double at = 0;        // start, ms from the beginning of the sound
    double len = 0;       // ms; the envelope is back at zero by then
    double amp = 1;       // level in the mix
    double freq = 0;      // Hz at the start; for noise the sample-and-hold rate (0: every sample)
    double to = 0;        // Hz at the end (exponential glide); 0 = no glide
    double vibRate = 0;   // Hz of the pitch wobble
    double vibDepth = 0;  // fraction of the frequency
    double tremRate = 0;  // Hz of the loudness wobble
    double tremDepth = 0; // 0..1
    double grain = 0;     // Hz: loudness jumps at random this often (crackle); 0 = off
    double grainDepth = 0;
    double attack = 2;    // ms, linear rise
    double decay = 0;     // ms, fall from full to the sustain level
    double sustain = 1;   // level held after the decay
    double release = 5;   // ms, fall to zero that ends at len
    double lowpass = 0;   // Hz, two-pole; 0 = off
    double lowpassTo = 0; // Hz at the end of the voice (filter sweep); 0 = constant
    double highpass = 0;  // Hz, one-pole; 0 = off
    unsigned seed = 1;    // noise and grain
};

struct SoundRecipe {
    std::string name;   // base name, "LAM"
    int lengthMs = 0;   // the sample holds exactly lengthMs * 8 bytes
    double peak = 0.8;  // the loudest sample reaches this part of full scale
    std::vector<Voice> voices;
    int line = 0;       // where it was written, for messages
};

}  // namespace zem::soundgen
