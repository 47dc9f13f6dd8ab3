// The generated samples: format, the smpl chunk, lengths near the table's,
// names, that each starts and ends at silence and is neither clipped nor too
// faint to hear, and that sounds meaning different things do not sound alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "assets/asset_source.h"
#include "sound/sound_table.h"
#include "sound/wave_file.h"

namespace zem {
namespace {

std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// The length each sample is meant to have, in ms.
constexpr int kTableLengthMs[kSoundCount + 1] = {0,   1157, 1118, 713, 386, 833, 305, 46,  22,  4314,
                                                 220, 632,  360,  233, 236, 263, 849, 1437, 1420};

TEST(SoundSamples, EveryGeneratedSampleIsAPlayableWave) {
    DirectoryAssetSource source(builtAssetFolder());
    for (int n = 1; n <= kSoundCount; ++n) {
        const std::string name = soundResourceName(n);
        SCOPED_TRACE(name);
        ASSERT_TRUE(source.find(name));
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(source.load(name, bytes));
        WaveImage w;
        ASSERT_TRUE(parseWave(bytes.data(), bytes.size(), w));
        EXPECT_EQ(le32(bytes.data() + 4), bytes.size() - 8);  // RIFF size covers the whole file
        EXPECT_EQ(w.formatTag, 1);
        EXPECT_EQ(w.channels, 1);
        EXPECT_EQ(w.sampleRate, 8000u);
        EXPECT_EQ(w.byteRate, 8000u);
        EXPECT_EQ(w.blockAlign, 1);
        EXPECT_EQ(w.bitsPerSample, 8);
        ASSERT_NE(w.smpl, nullptr);
        EXPECT_EQ(w.smplSize, 36u);
        EXPECT_EQ(le32(w.smpl + 8), 125000u);  // sample period in ns
        EXPECT_EQ(le32(w.smpl + 28), 0u);      // no loops

        const double ms = double(w.dataSize) / 8.0;
        EXPECT_LE(std::abs(ms - kTableLengthMs[n]), 0.1 * kTableLengthMs[n]) << ms << " ms";

        // Starts and ends at silence: no click when it begins or is cut short at its end.
        const std::uint8_t* s = w.data;
        const std::size_t count = w.dataSize;
        EXPECT_LE(std::abs(int(s[0]) - 128), 1);
        EXPECT_LE(std::abs(int(s[count - 1]) - 128), 1);

        // Loud enough to hear, never clipped, and centred on silence.
        int low = 255, high = 0;
        double sum = 0, squares = 0;
        for (std::size_t i = 0; i < count; ++i) {
            low = std::min(low, int(s[i]));
            high = std::max(high, int(s[i]));
            sum += s[i] - 128.0;
            squares += (s[i] - 128.0) * (s[i] - 128.0);
        }
        EXPECT_GT(low, 0);
        EXPECT_LT(high, 255);
        EXPECT_GE(std::max(high - 128, 128 - low), 40);      // peak at least a third of full scale
        EXPECT_GE(std::sqrt(squares / double(count)), 5.0);  // and not a lone spike in silence
        EXPECT_LE(std::abs(sum / double(count)), 2.0);
    }
}

std::vector<double> samplesOf(const char* name) {
    DirectoryAssetSource source(builtAssetFolder());
    std::vector<std::uint8_t> bytes;
    WaveImage w;
    if (!source.load(std::string(name) + "8", bytes) || !parseWave(bytes.data(), bytes.size(), w)) return {};
    std::vector<double> out(w.data, w.data + w.dataSize);
    for (double& v : out) v = (v - 128.0) / 128.0;
    return out;
}

// Loudness in the octave bands 62-125 Hz ... 2-4 kHz over the first `ms` of
// a sample (Hann window, plain DFT), in dB below the total: what the ear
// takes as the colour of a sound.
std::vector<double> bandColour(const std::vector<double>& s, int ms) {
    const std::size_t n = std::min(s.size(), static_cast<std::size_t>(ms) * 8);
    std::vector<double> bands(6, 1e-12);
    double total = 1e-12;
    for (std::size_t k = 1; k < n / 2; ++k) {
        double re = 0, im = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * double(i) / double(n - 1));
            const double a = 2 * std::numbers::pi * double(k) * double(i) / double(n);
            re += w * s[i] * std::cos(a);
            im -= w * s[i] * std::sin(a);
        }
        const double hz = 8000.0 * double(k) / double(n), e = re * re + im * im;
        total += e;
        for (int b = 0; b < 6; ++b)
            if (hz >= 62.5 * (1 << b) && hz < 125.0 * (1 << b)) bands[static_cast<std::size_t>(b)] += e;
    }
    for (double& b : bands) b = 10 * std::log10(b / total);
    return bands;
}

double colourDistance(const std::vector<double>& a, const std::vector<double>& b) {
    double d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) d += std::abs(std::max(a[i], -40.0) - std::max(b[i], -40.0));
    return d / double(a.size());
}

// The pitch's course over the first 300 ms: zero crossings per 50 ms window,
// last window against the first (above 1: rising).
double pitchCourse(const std::vector<double>& s) {
    auto crossings = [&](std::size_t from) {
        int c = 0;
        for (std::size_t i = from + 1; i < from + 400 && i < s.size(); ++i) c += (s[i - 1] < 0) != (s[i] < 0);
        return std::max(c, 1);
    };
    return double(crossings(2000)) / double(crossings(0));
}

// Each pair means two different things in play and is heard without looking:
// a stun against a death, a spade or a pushed block against a lit fuse, a
// rock landing against a footstep, an alien against a spider or crusher.
TEST(SoundSamples, SoundsThatMeanDifferentThingsDoNotSoundAlike) {
    struct Pair {
        const char* a;
        const char* b;
        int ms;
    };
    for (const Pair& p : {Pair{"LAM", "HOPMAN", 300}, Pair{"SHHH", "FFSSHHH", 300}, Pair{"PLOK", "STEP1", 46},
                          Pair{"SPIN", "CRUSH", 300}}) {
        const std::vector<double> a = samplesOf(p.a), b = samplesOf(p.b);
        ASSERT_FALSE(a.empty() || b.empty()) << p.a << " " << p.b;
        const std::vector<double> ca = bandColour(a, p.ms), cb = bandColour(b, p.ms);
        const auto loudest = [](const std::vector<double>& c) { return std::max_element(c.begin(), c.end()) - c.begin(); };
        EXPECT_NE(loudest(ca), loudest(cb)) << p.a << " and " << p.b << " are loudest in the same octave";
        const double d = colourDistance(ca, cb);
        EXPECT_GE(d, 6.0) << p.a << " and " << p.b << " have the same colour over their first " << p.ms << " ms";
    }
    // The death cry falls; the stun must not start the same way.
    EXPECT_LT(pitchCourse(samplesOf("HOPMAN")), 0.9);
    EXPECT_GT(pitchCourse(samplesOf("LAM")), 1.1);
}

TEST(SoundSamples, LoadSoundsTakesAllFromTheBuiltAssets) {
    SoundTable table;
    loadSounds(table, DirectoryAssetSource(builtAssetFolder()));
    for (int n = 1; n <= kSoundCount; ++n) EXPECT_NE(table[n].data, nullptr) << n;
    freeSounds(table);
}

}  // namespace
}  // namespace zem
