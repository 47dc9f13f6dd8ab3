// A small additive/subtractive synthesizer. Tonal waves are built from sine
// harmonics below the Nyquist limit so that even a low saw does not alias
// into a whistle at 8000 Hz; noise goes through simple filters.
#include "tools/soundgen/synth.h"

#include <algorithm>
#include <cmath>

namespace zem::soundgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTopHarmonic = 3800;  // Hz: harmonics fade out from 3400 to here
constexpr double kFade = 3400;

class Random {
public:
    explicit Random(unsigned seed) : state_(seed * 2654435761u + 12345u) {
        if (state_ == 0) state_ = 1;
    }
    double next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483647.5 - 1.0;
    }

private:
    std::uint32_t state_;
};

double harmonicWeight(double hz) {
    if (hz >= kTopHarmonic) return 0;
    if (hz <= kFade) return 1;
    return (kTopHarmonic - hz) / (kTopHarmonic - kFade);
}

// One period of the wave at phase 0..1 and fundamental f.
double tone(Wave wave, double phase, double f) {
    const double w = 2 * kPi * phase;
    if (wave == Wave::Sine) return std::sin(w);
    double sum = 0;
    for (int k = 1; k * f < kTopHarmonic; ++k) {
        const double g = harmonicWeight(k * f);
        switch (wave) {
            case Wave::Saw: sum += g * std::sin(k * w) / k * (2 / kPi); break;
            case Wave::Square:
                if (k % 2) sum += g * std::sin(k * w) / k * (4 / kPi);
                break;
            case Wave::Triangle:
                if (k % 2) sum += g * ((k / 2) % 2 ? -1.0 : 1.0) * std::sin(k * w) / (double(k) * k) * (8 / (kPi * kPi));
                break;
            default: break;
        }
    }
    return sum;
}

double smooth(double x) { return 0.5 - 0.5 * std::cos(kPi * std::clamp(x, 0.0, 1.0)); }

double envelope(const Voice& v, double ms) {
    double level = 1;
    if (ms < v.attack) {
        level = smooth(ms / v.attack);
    } else if (v.decay > 0) {
        level = v.sustain + (1 - v.sustain) * std::exp(-5 * (ms - v.attack) / v.decay);
    } else {
        level = v.sustain;
    }
    const double left = v.len - ms;
    if (left < v.release) level *= smooth(left / v.release);
    return level;
}

double coefficient(double hz) { return 1 - std::exp(-2 * kPi * hz / kSampleRate); }

// One-pole high-pass: a voice's highpass and the offset removal of the mix.
class HighPass {
public:
    explicit HighPass(double hz) : a_(std::exp(-2 * kPi * hz / kSampleRate)) {}
    double operator()(double x) {
        out_ = a_ * (out_ + x - in_);
        in_ = x;
        return out_;
    }

private:
    double a_;
    double in_ = 0, out_ = 0;
};

void addVoice(const Voice& v, std::vector<double>& mix) {
    const long start = std::lround(v.at * kSampleRate / 1000);
    const long count = std::lround(v.len * kSampleRate / 1000);
    Random noise(v.seed);
    Random grains(v.seed * 7919u + 1);
    double phase = 0;
    double hold = 0, holdPhase = 1;
    double grainLevel = 1, grainTarget = 1, grainPhase = 1;
    double low1 = 0, low2 = 0;
    HighPass high(v.highpass);
    for (long i = 0; i < count && start + i < long(mix.size()); ++i) {
        const double t = double(i) / kSampleRate;
        const double u = count > 1 ? double(i) / double(count - 1) : 0;
        const double ms = t * 1000;
        double f = v.to > 0 ? v.freq * std::pow(v.to / v.freq, u) : v.freq;
        if (v.vibRate > 0) f *= 1 + v.vibDepth * std::sin(2 * kPi * v.vibRate * t);

        double x = 0;
        if (v.wave == Wave::Noise) {
            holdPhase += f > 0 ? f / kSampleRate : 1;
            if (holdPhase >= 1) {
                holdPhase -= std::floor(holdPhase);
                hold = noise.next();
            }
            x = hold;
        } else {
            x = tone(v.wave, phase, f);
            phase += f / kSampleRate;
            phase -= std::floor(phase);
        }

        if (v.lowpass > 0) {
            const double cut = v.lowpassTo > 0 ? v.lowpass * std::pow(v.lowpassTo / v.lowpass, u) : v.lowpass;
            const double a = coefficient(std::min(cut, 3900.0));
            low1 += a * (x - low1);
            low2 += a * (low1 - low2);
            x = low2;
        }
        if (v.highpass > 0) x = high(x);

        double level = envelope(v, ms);
        if (v.tremRate > 0) level *= 1 - v.tremDepth * (0.5 + 0.5 * std::sin(2 * kPi * v.tremRate * t));
        if (v.grain > 0) {
            grainPhase += v.grain / kSampleRate;
            if (grainPhase >= 1) {
                grainPhase -= std::floor(grainPhase);
                grainTarget = 1 - v.grainDepth * (0.5 + 0.5 * grains.next());
            }
            grainLevel += 0.3 * (grainTarget - grainLevel);  // about half a millisecond
            level *= grainLevel;
        }
        mix[std::size_t(start + i)] += v.amp * level * x;
    }
}

}  // namespace

std::vector<std::uint8_t> renderSound(const SoundRecipe& sound) {
    const std::size_t n = std::size_t(sound.lengthMs) * kSampleRate / 1000;
    std::vector<double> mix(n, 0.0);
    for (const Voice& v : sound.voices) addVoice(v, mix);

    // Take out any offset the mix carries (a lopsided noise hold, a glide that
    // ends mid-cycle) so the sample settles at silence.
    HighPass offset(20.0);
    for (double& x : mix) x = offset(x);

    // The first and last two milliseconds fade so no sample starts or stops
    // with a step.
    const std::size_t fade = std::min<std::size_t>(16, n / 2);
    for (std::size_t i = 0; i < fade; ++i) {
        const double g = smooth(double(i) / double(fade));
        mix[i] *= g;
        mix[n - 1 - i] *= g;
    }

    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::abs(x));
    const double scale = peak > 0 ? sound.peak / peak : 0;
    std::vector<std::uint8_t> bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = std::uint8_t(std::clamp(std::lround(128 + 127 * scale * mix[i]), 0L, 255L));
    return bytes;
}

}  // namespace zem::soundgen
