// The byte layout of "TOPSAVE.SAV" and its check value.
#include <gtest/gtest.h>

#include <vector>

#include "playfield/check_value.h"
#include "scores/top_score_file.h"

namespace zem {
namespace {

// A file in which every field holds a value of its own.
TopScoreFile sampleFile() {
    TopScoreFile f;
    for (int n = 1; n <= kTopScoreRows; ++n) {
        // Row n gets n copies of the n-th letter, so row 2 is "bb": both the length byte and the
        // characters tell which row was written.
        f.table.row(n).name = std::string(static_cast<std::size_t>(n), static_cast<char>('a' + n - 1));
        // Row 1 gets 0x1001 and row 15 gets 0xF00F, which still fits 16 bits.
        f.table.row(n).score = static_cast<std::uint16_t>(0x1000 * n + n);
        f.table.row(n).completed = static_cast<std::uint16_t>(200 - n);
    }
    // Rows 1 and 15 are overwritten for the edge cases: a short name that leaves unused bytes in
    // its field, and one that fills all 20 characters.
    f.table.row(1).name = "Ann";
    f.table.row(15).name = std::string(20, 'z');
    for (std::size_t i = 0; i < kReservedBytes; ++i) {
        // The cast keeps the low byte. Neighbouring bytes differ by 7, so a shift by one position
        // would show.
        f.reserved[i] = static_cast<std::uint8_t>(i * 7 + 1);
    }
    // Adding s to each base value keeps the four slots apart, so a swapped slot is noticed.
    for (std::size_t s = 0; s < kSlotCount; ++s) {
        SavedGameSlot& slot = f.savedGames[s];
        slot.completedRooms[0] = static_cast<std::uint8_t>(0x10 + s);
        slot.completedRooms[199] = static_cast<std::uint8_t>(0x20 + s);
        slot.score = static_cast<std::uint16_t>(0xA100 + s);
        slot.roomNumber = static_cast<std::uint16_t>(0x0300 + s);
        slot.reserved = static_cast<std::uint16_t>(0xBE00 + s);
    }
    return f;
}

// Computes the check value separately from the code under test. It folds 728 little-endian 16-bit
// words from bytes 0 to 1455 into a 32-bit value that wraps on overflow. Byte 1456 is left out.
std::uint32_t referenceCheck(const TopScoreRecord& rec) {
    std::uint32_t v = kCheckStart;
    for (std::size_t i = 0; i < 1456; i += 2) {
        v = v * kCheckMultiplier + static_cast<std::uint32_t>(rec[i] | (rec[i + 1] << 8));
    }
    return v;
}

TEST(TopScoreFile, BytesLieAtTheirOffsets) {
    const TopScoreRecord rec = encodeTopScoreFile(sampleFile());
    struct Byte { std::size_t offset; int value; const char* what; };
    // The offsets follow from the field sizes: 15 names of 21 bytes end at 315, the scores at 345
    // and the completed counts at 375. 258 reserved bytes end at 633, where four slots of 206
    // bytes begin. They end at 1457, where the check value starts. Slot 4 thus begins at 633 + 3 *
    // 206 = 1251.
    const Byte table[] = {
        {0, 3, "row 1 name length"},        {1, 'A', "row 1 first character"},
        {3, 'n', "row 1 last character"},   {4, 0, "row 1 unused name byte"},
        {21, 2, "row 2 name length"},       {22, 'b', "row 2 first character"},
        {294, 20, "row 15 name length"},    {314, 'z', "row 15 last character"},
        {315, 0x01, "row 1 score low"},     {316, 0x10, "row 1 score high"},
        {343, 0x0F, "row 15 score low"},    {344, 0xF0, "row 15 score high"},
        {345, 199, "row 1 completed low"},  {346, 0, "row 1 completed high"},
        {373, 185, "row 15 completed low"}, {375, 1, "reserved first byte"},
        {632, (257 * 7 + 1) & 0xFF, "reserved last byte"},
        {633, 0x10, "slot 1 first room"},   {832, 0x20, "slot 1 room 200"},
        {833, 0x00, "slot 1 score low"},    {834, 0xA1, "slot 1 score high"},
        {835, 0x00, "slot 1 room low"},     {836, 0x03, "slot 1 room high"},
        {837, 0x00, "slot 1 reserved low"}, {838, 0xBE, "slot 1 reserved high"},
        {839, 0x11, "slot 2 first room"},   {1251, 0x13, "slot 4 first room"},
        {1451, 0x03, "slot 4 score low"},   {1452, 0xA1, "slot 4 score high"},
        {1453, 0x03, "slot 4 room low"},    {1455, 0x03, "slot 4 reserved low"},
        {1456, 0xBE, "slot 4 reserved high"},
    };
    for (const Byte& b : table) {
        EXPECT_EQ(rec[b.offset], b.value) << b.what << " at " << b.offset;
    }
    const std::uint32_t check = referenceCheck(rec);
    for (std::size_t i = 0; i < 4; ++i) {
        // The check value is stored low byte first.
        EXPECT_EQ(rec[1457 + i], static_cast<std::uint8_t>(check >> (8 * i))) << "check byte " << i;
    }
    EXPECT_EQ(topScoreCheckValue(rec), check);
}

TEST(TopScoreFile, DecodeGivesBackWhatWasEncoded) {
    const TopScoreFile in = sampleFile();
    const TopScoreRecord rec = encodeTopScoreFile(in);
    TopScoreFile out;
    ASSERT_EQ(decodeTopScoreFile(rec, out), TopScoreDecode::Valid);
    for (int n = 1; n <= kTopScoreRows; ++n) {
        EXPECT_EQ(out.table.row(n).name, in.table.row(n).name) << n;
        EXPECT_EQ(out.table.row(n).score, in.table.row(n).score) << n;
        EXPECT_EQ(out.table.row(n).completed, in.table.row(n).completed) << n;
    }
    EXPECT_EQ(out.reserved, in.reserved);
    // Encoding again also covers the saved games, which are not compared field by field above.
    EXPECT_EQ(encodeTopScoreFile(out), rec);
}

TEST(TopScoreFile, EveryCoveredByteIsChecked) {
    const TopScoreRecord good = encodeTopScoreFile(sampleFile());
    // The loop includes the four stored check bytes: damage there must be refused just like damage
    // to the data.
    for (std::size_t i = 0; i < kTopScoreFileBytes; ++i) {
        TopScoreRecord bad = good;
        // Flips a single bit, the smallest possible damage.
        bad[i] ^= 0x40;
        TopScoreFile out;
        // A marker that shows whether decoding wrote into the result before refusing the record.
        out.table.row(1).name = "untouched";
        const TopScoreDecode result = decodeTopScoreFile(bad, out);
        if (i == 1456) {
            EXPECT_EQ(result, TopScoreDecode::Valid) << "byte 1456 lies outside the check";
            // Byte 1456 is the high byte of slot 4's reserved word: 0xBE03 becomes 0xFE03 when
            // 0x40 is flipped.
            EXPECT_EQ(out.savedGames[3].reserved, 0xFE03);
        } else {
            EXPECT_EQ(result, TopScoreDecode::CheckMismatch) << "byte " << i;
            EXPECT_EQ(out.table.row(1).name, "untouched") << "a bad file changes nothing";
        }
    }
}

TEST(TopScoreFile, LengthOfTheRecord) {
    const TopScoreRecord good = encodeTopScoreFile(sampleFile());
    struct Case { std::size_t size; TopScoreDecode result; };
    // The record needs 1457 bytes plus 4 for the check value, so 1460 is one too few.
    const Case cases[] = {{0, TopScoreDecode::TooShort},
                          {1460, TopScoreDecode::TooShort},
                          {1461, TopScoreDecode::Valid},
                          {1600, TopScoreDecode::Valid}};  // only the first record counts
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes(good.begin(), good.end());
        // Cuts the good record short or extends it with filler, depending on the size.
        bytes.resize(c.size, 0x55);
        TopScoreFile out;
        EXPECT_EQ(decodeTopScoreFile(bytes, out), c.result) << c.size;
    }
}

TEST(TopScoreFile, NameLengthAboveTwentyIsClampedOnLoad) {
    struct Case { std::uint8_t lengthByte; std::size_t expected; };
    const Case cases[] = {{20, 20}, {21, 20}, {255, 20}, {0, 0}};
    for (const Case& c : cases) {
        TopScoreFile f = sampleFile();
        TopScoreRecord rec = encodeTopScoreFile(f);
        // Two name fields of 21 bytes come first, so row 3 starts at 42.
        const std::size_t row3 = 2 * kNameFieldBytes;
        for (std::size_t k = 1; k < kNameFieldBytes; ++k) {
            // Fills all 20 characters with A to T, so the decoded text shows exactly how many were
            // taken.
            rec[row3 + k] = static_cast<std::uint8_t>('A' + k - 1);
        }
        rec[row3] = c.lengthByte;
        rec[row3 + kNameFieldBytes] = 'X';  // the next row's length byte must not be read as a name
        // The edits above make the stored check value stale. Without a new one, decoding would
        // report CheckMismatch before the name could be tested.
        const std::uint32_t check = topScoreCheckValue(rec);
        for (std::size_t i = 0; i < 4; ++i) {
            rec[1457 + i] = static_cast<std::uint8_t>(check >> (8 * i));
        }
        TopScoreFile out;
        ASSERT_EQ(decodeTopScoreFile(rec, out), TopScoreDecode::Valid);
        // Length bytes 21 and 255 give all 20 letters without the X, while 0 gives an empty name
        // although the letters are there.
        EXPECT_EQ(out.table.row(3).name, std::string("ABCDEFGHIJKLMNOPQRST").substr(0, c.expected))
            << int(c.lengthByte);
    }
}

}  // namespace
}  // namespace zem
