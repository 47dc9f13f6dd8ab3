// Loading the samples from the resources, the fatal messages for a missing
// or unreadable one, and releasing them.
#include <gtest/gtest.h>

#include <string>

#include "sound/sound_table.h"
#include "sound/wave_file.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/sound_fixture.h"
#include "base/fatal_error.h"

namespace zem {
namespace {

// One table lasts for the whole test, so a second load meets whatever the first one left in it.
// After a load that stopped with a fatal text, the test can still look at the entries.
class SoundTableTest : public ::testing::Test {
protected:
    // The fatal text loading stopped with, or "" when it went through; the
    // shared trap notes it among the texts the game shows.
    std::string loadError(const MemoryAssetSource& source) {
        return testing::fatalTextOf([&] { loadSounds(table, source); });
    }

    SoundTable table;
};

TEST_F(SoundTableTest, NamesAreBaseNamePlusEight) {
    // The order is the sound numbering: number n sits at index n - 1, so "LAM" is 1 and "FFSSHHH"
    // is 18.
    const char* names[] = {"LAM",    "ZWART", "SPIN", "SLAK",  "NEWLIFE", "SHHH",   "STEP1", "STEP2",  "NEWROOM",
                           "BALLON", "ROTS",  "HOPMAN", "PLOK", "KLENK", "RINKEL", "CRUSH", "KABOEM", "FFSSHHH"};
    for (int n = 1; n <= kSoundCount; ++n) {
        EXPECT_EQ(soundBaseName(n), names[n - 1]);
        EXPECT_EQ(soundResourceName(n), std::string(names[n - 1]) + "8");
    }
    EXPECT_EQ(soundResourceName(2), "ZWART8");
    // 0 and 19 are the numbers just outside the range 1 to 18. Both give an empty name and stop
    // nothing.
    EXPECT_EQ(soundBaseName(0), "");
    EXPECT_EQ(soundBaseName(19), "");
}

TEST_F(SoundTableTest, LoadsEveryEntryWithItsWholeImage) {
    const MemoryAssetSource source = allSounds();
    ASSERT_EQ(loadError(source), "");
    for (int n = 1; n <= kSoundCount; ++n) {
        const SoundEntry& e = table[n];
        ASSERT_NE(e.data, nullptr) << n;
        EXPECT_EQ(e.baseName, soundBaseName(n));
        // The expected bytes are read from the source separately, and the entry must hold the full
        // image, RIFF header included, not just the sample data.
        std::vector<std::uint8_t> expected;
        ASSERT_TRUE(source.load(soundResourceName(n), expected));
        EXPECT_EQ(std::vector<std::uint8_t>(e.data, e.data + e.size), expected) << n;
    }
}

TEST_F(SoundTableTest, ResourceNamesMatchRegardlessOfCase) {
    MemoryAssetSource source;
    for (int n = 1; n <= kSoundCount; ++n) {
        std::string name = soundResourceName(n);
        // The cast keeps a negative char out of std::tolower, which is undefined for one. The
        // source then holds "lam8" while the loader asks for "LAM8".
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        source.add(name, makeWave(16));
    }
    EXPECT_EQ(loadError(source), "");
}

TEST_F(SoundTableTest, FatalMessagesNameTheFirstFaultySample) {
    struct Row {
        const char* what;
        void (*spoil)(MemoryAssetSource&);
        const char* message;
    };
    // A sample that isn't there gives the "findresource" text; one that is there but can't be read
    // or parsed gives "loadresource". The lowest number decides, not the order of spoiling: KABOEM
    // (17) is removed before LAM (1), yet LAM8 is named, and missing ROTS (11) comes before
    // unreadable CRUSH (16).
    const Row rows[] = {
        {"missing", [](MemoryAssetSource& s) { s.remove("SPIN8"); }, "findresource sound fails: SPIN8"},
        {"missing last", [](MemoryAssetSource& s) { s.remove("FFSSHHH8"); }, "findresource sound fails: FFSSHHH8"},
        {"first of two missing", [](MemoryAssetSource& s) { s.remove("KABOEM8"); s.remove("LAM8"); },
         "findresource sound fails: LAM8"},
        {"unreadable", [](MemoryAssetSource& s) { s.breakReading("ZWART8"); }, "loadresource sound fails: ZWART8"},
        {"not a wave image", [](MemoryAssetSource& s) { s.add("NEWLIFE8", {'R', 'I', 'F', 'F', 0, 0}); },
         "loadresource sound fails: NEWLIFE8"},
        {"data chunk runs past the end",
         [](MemoryAssetSource& s) {
             // The chunk header still claims 40 bytes of data after the cut, but 30 are left.
             auto w = makeWave(40);
             w.resize(w.size() - 10);
             s.add("STEP28", w);
         },
         "loadresource sound fails: STEP28"},
        {"missing one comes before an unreadable later one",
         [](MemoryAssetSource& s) { s.breakReading("CRUSH8"); s.remove("ROTS8"); }, "findresource sound fails: ROTS8"},
    };
    for (const Row& row : rows) {
        MemoryAssetSource source = allSounds();
        row.spoil(source);
        EXPECT_EQ(loadError(source), row.message) << row.what;
    }
}

TEST_F(SoundTableTest, LoadingStartsFromAnEmptyTable) {
    // All 18 entries are filled first, so a sample surviving into the next load would show up
    // below.
    ASSERT_EQ(loadError(allSounds()), "");
    MemoryAssetSource source = allSounds();
    source.remove("PLOK8");
    EXPECT_EQ(loadError(source), "findresource sound fails: PLOK8");
    // The entries after the failed one are empty again, not the old samples.
    for (int n = 13; n <= kSoundCount; ++n) EXPECT_EQ(table[n].data, nullptr) << n;
}

TEST_F(SoundTableTest, FreeReleasesEverySample) {
    ASSERT_EQ(loadError(allSounds()), "");
    freeSounds(table);
    // Both pointers must be cleared, as they are what a second release would find.
    for (int n = 1; n <= kSoundCount; ++n) {
        EXPECT_EQ(table[n].data, nullptr);
        EXPECT_EQ(table[n].handle, nullptr);
    }
    freeSounds(table);  // nothing loaded: nothing to release
}

using SoundTableDeathTest = SoundTableTest;

TEST_F(SoundTableDeathTest, FailedReleaseEndsWithExitCodeTwo) {
    ASSERT_EQ(loadError(allSounds()), "");
    static const std::uint8_t stray = 0;
    // The handle stays as loaded, so data and handle no longer belong together and the release of
    // entry 5 fails. EXPECT_EXIT runs the call in a child process, so the exit doesn't end the
    // test run.
    table[5].data = &stray;  // no longer the loaded image
    EXPECT_EXIT(freeSounds(table), ::testing::ExitedWithCode(2), "FreeResource sound fails");
}

TEST(SoundTableDeath, FatalResourceErrorShowsTheTextAndExitsWithTwo) {
    EXPECT_EXIT(fatalResourceError("FreeResource sound fails"), ::testing::ExitedWithCode(2),
                "FreeResource sound fails");
}

TEST(WaveFile, ReadsChunksAndRejectsBrokenImages) {
    const auto good = makeWave(9);
    WaveImage image;
    ASSERT_TRUE(parseWave(good.data(), good.size(), image));
    EXPECT_EQ(image.formatTag, 1);
    EXPECT_EQ(image.sampleRate, 8000u);
    EXPECT_EQ(image.dataSize, 9u);
    // 44 is the 12-byte RIFF/WAVE header, the fmt chunk (8 + 16) and the 8-byte header of the data
    // chunk.
    EXPECT_EQ(image.data, good.data() + 44);
    EXPECT_EQ(image.smpl, nullptr);
    // At 8000 samples a second one lasts 125 us, so 9 last 1125 us.
    EXPECT_EQ(waveDurationUs(image), 1125);

    struct Row {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Offsets 16 and 19 are the lowest and highest byte of the little-endian fmt size: 4 is less
    // than the 16 bytes needed, and 0x7f on top makes it far larger than the image. Offset 36 is
    // the first letter of "data", so that chunk becomes an unknown one.
    const Row spoilt[] = {{"not RIFF", 0, 'X'}, {"not WAVE", 8, 'X'}, {"fmt chunk too short", 16, 4},
                          {"fmt chunk runs past the end", 19, 0x7f}, {"no data chunk", 36, 'X'}};
    for (const Row& row : spoilt) {
        auto w = good;
        w[row.at] = row.value;
        EXPECT_FALSE(parseWave(w.data(), w.size(), image)) << row.what;
    }
    // 11 bytes are one short of the RIFF/WAVE header.
    EXPECT_FALSE(parseWave(good.data(), 11, image));
    EXPECT_FALSE(parseWave(nullptr, 0, image));

    // A RIFF size smaller than the buffer ends the chunk walk there.
    auto shortRiff = good;
    // The size counts from byte 8, so the walk ends at 28, inside the fmt chunk that runs from 12
    // to 36, and the data chunk isn't reached.
    shortRiff[4] = 20;
    shortRiff[5] = shortRiff[6] = shortRiff[7] = 0;
    EXPECT_FALSE(parseWave(shortRiff.data(), shortRiff.size(), image));
}

}  // namespace
}  // namespace zem
