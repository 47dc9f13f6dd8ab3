// The sound generator: the source text's mistakes are reported by line, and
// the synthesizer keeps lengths exact, starts and ends at silence, reaches
// the peak it is asked for and keeps tones below the Nyquist limit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "sound/wave_file.h"
#include "tools/soundgen/sound_source.h"
#include "tools/soundgen/synth.h"
#include "tools/soundgen/wave_writer.h"

namespace zem::soundgen {
namespace {

// Tests the generator stage by stage: parseSoundSource turns text into recipes made of voices,
// renderSound turns a recipe into 8-bit samples around a silence level of 128, and waveImage wraps
// samples into a wave file. The parser tests use text, most of it with one deliberate mistake per
// row. The synthesizer tests build their voices directly, so they do not depend on the parser.
// Sound content is judged by length, peak, equality and the strength of single frequencies.
TEST(SoundSource, ReadsSoundsAndVoices) {
    std::vector<SoundRecipe> sounds;
    std::string error;
    ASSERT_TRUE(parseSoundSource("# comment\n"
                                 "sound PLOK 233 peak=0.5\n"
                                 "  voice sine freq=150 to=55 len=200 vib=6,0.1  # thud\n"
                                 "  voice noise at=10 len=90 lowpass=500 lpto=100 grain=40,0.5 seed=4\n"
                                 "sound B 10\r\n  voice square freq=100 len=10\r\n",
                                 sounds, error))
        << error;
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_EQ(sounds[0].name, "PLOK");
    EXPECT_EQ(sounds[0].lengthMs, 233);
    EXPECT_DOUBLE_EQ(sounds[0].peak, 0.5);
    ASSERT_EQ(sounds[0].voices.size(), 2u);
    const Voice& thud = sounds[0].voices[0];
    EXPECT_EQ(thud.wave, Wave::Sine);
    EXPECT_DOUBLE_EQ(thud.to, 55);
    EXPECT_DOUBLE_EQ(thud.vibRate, 6);
    EXPECT_DOUBLE_EQ(thud.vibDepth, 0.1);
    const Voice& hiss = sounds[0].voices[1];
    EXPECT_EQ(hiss.wave, Wave::Noise);
    EXPECT_DOUBLE_EQ(hiss.freq, 0);  // noise changes every sample unless told
    EXPECT_DOUBLE_EQ(hiss.lowpassTo, 100);
    EXPECT_EQ(hiss.seed, 4u);
    // The second sound gives no peak, so this is the default. Its lines end in "\r\n", so a
    // carriage return must not spoil the last value either.
    EXPECT_DOUBLE_EQ(sounds[1].peak, 0.8);
}

TEST(SoundSource, MistakesAreReportedWithTheirLine) {
    struct Row {
        const char* text;
        const char* error;
    };
    const Row rows[] = {
        {"voice sine freq=1 len=5\n", "line 1: voice before any sound"},
        {"sound A 100\n\nvoice buzz len=5\n", "line 3: voice wants sine|triangle|square|saw|noise"},
        {"sound A 100\nvoice sine freq=100 len=50 colour=red\n", "line 2: unknown key colour"},
        {"sound A 100\nvoice sine freq=abc len=50\n", "line 2: bad number for freq"},
        {"sound A 100\nvoice sine freq=100 len=50 vib=6\n", "line 2: vib wants RATE,DEPTH"},
        {"sound A 100\nvoice sine freq=100 len=-5\n", "line 2: len must not be negative"},
        {"sound A 100\nvoice sine freq=100 len=50 trem=-3,0.5\n", "line 2: trem must not be negative"},
        {"sound A 100\nvoice sine freq=100\n", "line 2: voice needs len"},
        {"sound A 100\nvoice sine len=50\n", "line 2: a tone needs freq"},
        {"sound A 100\nvoice sine freq=100 at=60 len=50\n", "line 2: voice ends after the sound"},
        {"sound A 100\nvoice sine freq=100 len=50 attack=30 release=30\n",
         "line 2: attack and release longer than the voice"},
        {"sound A 100\nvoice sine freq=100 len=50 sustain=2\n", "line 2: sustain above 1"},
        {"sound A 100\nvoice noise len=50 grain=10,1.5\n", "line 2: depth above 1"},
        {"sound A 100\nvoice sine freq=100 len=50 oops\n", "line 2: expected key=value, got oops"},
        {"sound A\n", "line 1: sound wants NAME LENGTH_MS"},
        {"sound A 100 peak=1.5\n", "line 1: sound takes only peak=LEVEL (0..1)"},
        {"sound A 100\nvoice noise len=20\nsound A 50\n", "line 3: sound A twice"},
        {"sound A 100\nsound B 100\nvoice noise len=20\n", "line 1: sound A has no voice"},
        {"tone A 100\n", "line 1: expected sound or voice, got tone"},
    };
    for (const Row& row : rows) {
        std::vector<SoundRecipe> sounds;
        std::string error;
        EXPECT_FALSE(parseSoundSource(row.text, sounds, error)) << row.text;
        EXPECT_EQ(error, row.error) << row.text;
    }
}

// Takes the voice by value, so a test can change its own voice afterwards and render it again.
SoundRecipe oneVoice(Voice v, int lengthMs, double peak = 0.8) {
    SoundRecipe s;
    s.name = "T";
    s.lengthMs = lengthMs;
    s.peak = peak;
    s.voices.push_back(v);
    return s;
}

// Magnitude of frequency f in the samples (one DFT bin).
double magnitudeAt(const std::vector<std::uint8_t>& samples, double f) {
    // Correlating with both cosine and sine makes the result independent of the tone's phase.
    double re = 0, im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Removes the silence level, which would otherwise add a constant to the sum and leak into
        // frequencies that do not fit a whole number of cycles.
        const double x = samples[i] - 128.0;
        re += x * std::cos(2 * 3.14159265358979 * f * double(i) / kSampleRate);
        im += x * std::sin(2 * 3.14159265358979 * f * double(i) / kSampleRate);
    }
    // Dividing by the count makes results comparable between lengths: a steady sine of amplitude A
    // over whole cycles gives A / 2.
    return std::sqrt(re * re + im * im) / double(samples.size());
}

TEST(Synth, LengthSilentEndsAndPeak) {
    Voice v;
    v.wave = Wave::Square;
    v.freq = 300;
    // Leaves 6 ms, or 48 samples, after the voice.
    v.len = 95;  // ends before the sound does
    v.attack = 0;
    v.release = 0;  // even a voice with hard edges must not click
    const auto samples = renderSound(oneVoice(v, 101, 0.5));
    // 101 ms at 8 samples per millisecond.
    ASSERT_EQ(samples.size(), 808u);
    EXPECT_EQ(samples.front(), 128);
    EXPECT_EQ(samples.back(), 128);
    int peak = 0;
    for (std::uint8_t s : samples) peak = std::max(peak, std::abs(int(s) - 128));
    // 0.5 of 128 is 64; one step either way allows for rounding.
    EXPECT_NEAR(peak, 64, 1);  // half of full scale
}

TEST(Synth, SameTextSameSamples) {
    Voice v;
    v.wave = Wave::Noise;
    v.len = 50;
    v.grain = 100;
    v.grainDepth = 0.9;
    const auto a = renderSound(oneVoice(v, 50));
    // Rendering twice must not carry noise state from one call to the next.
    EXPECT_EQ(a, renderSound(oneVoice(v, 50)));
    // Only the seed changes, so the differing samples must come from it.
    v.seed = 2;
    EXPECT_NE(a, renderSound(oneVoice(v, 50)));
}

TEST(Synth, TonesKeepTheirHarmonicsBelowNyquist) {
    // A 3000 Hz saw has no second harmonic below 4000 Hz: what would alias
    // to 2000 Hz must not be there.
    Voice v;
    v.wave = Wave::Saw;
    v.freq = 3000;
    v.len = 500;
    // Keeps the tone from fading to a lower level, so the magnitudes stand for the full 500 ms.
    v.sustain = 1;
    const auto samples = renderSound(oneVoice(v, 500));
    // With a peak of 0.8 * 128, about 102, a steady sine would measure about 51; 20 leaves ample
    // room for the envelope.
    EXPECT_GT(magnitudeAt(samples, 3000), 20);
    // The second harmonic at 6000 Hz would fold back to 8000 - 6000 = 2000 Hz.
    EXPECT_LT(magnitudeAt(samples, 2000), 0.5);
    // A low one has them: 200 Hz saw, second harmonic at half the level.
    v.freq = 200;
    const auto low = renderSound(oneVoice(v, 500));
    // Harmonic n of a saw has 1/n of the fundamental's amplitude. Taking the ratio cancels the
    // peak scaling, and both tones fit whole cycles into 500 ms, so neither leaks into the other.
    EXPECT_NEAR(magnitudeAt(low, 400) / magnitudeAt(low, 200), 0.5, 0.05);
}

TEST(Synth, WaveImageHasFormatDataAndSmplChunk) {
    const std::vector<std::uint8_t> samples(333, 140);  // odd: the data chunk gets a pad byte
    const auto image = waveImage(samples);
    WaveImage w;
    ASSERT_TRUE(parseWave(image.data(), image.size(), w));
    // The chunk size counts the samples alone, not the pad byte.
    EXPECT_EQ(w.dataSize, 333u);
    EXPECT_EQ(std::vector<std::uint8_t>(w.data, w.data + w.dataSize), samples);
    ASSERT_NE(w.smpl, nullptr);
    EXPECT_EQ(w.smplSize, 36u);
    // RIFF header, fmt chunk, data chunk header, 333 samples plus pad, and a smpl chunk of 8 + 36
    // bytes: 422 in total.
    EXPECT_EQ(image.size(), 12u + 24 + 8 + 334 + 44);
    // The RIFF size is stored low byte first and leaves out its own 8-byte header, here 414; it
    // does include the pad byte.
    EXPECT_EQ(std::uint32_t(image[4] | image[5] << 8 | image[6] << 16 | image[7] << 24), image.size() - 8);
}

}  // namespace
}  // namespace zem::soundgen
