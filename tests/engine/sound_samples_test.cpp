// The generated samples: format, the smpl chunk, lengths near the table's,
// names, and that each starts and ends at silence and is neither clipped
// nor too faint to hear.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

TEST(SoundSamples, LoadSoundsTakesAllFromTheBuiltAssets) {
    SoundTable table;
    loadSounds(table, DirectoryAssetSource(builtAssetFolder()));
    for (int n = 1; n <= kSoundCount; ++n) EXPECT_NE(table[n].data, nullptr) << n;
    freeSounds(table);
}

}  // namespace
}  // namespace zem
