// The character table, the record layout and the check value of room data.
#include <gtest/gtest.h>

#include <string>

#include "playfield/cell_codes.h"
#include "playfield/room_record.h"
#include "tests/engine/room_fixtures.h"

namespace zem {
namespace {

// These tests pin down the byte-level format that room files depend on: which cell code each
// character means, how the check value is computed, and where each field sits in a record. The
// check covers the room data from byte 4 on and is itself stored in bytes 0 to 3, so any change to
// covered bytes needs storeRoomCheck afterwards. Expected values are written out as numbers or
// recomputed by hand, so a change of layout or formula shows up here even if reading and writing
// still agree with each other.
TEST(CellCodes, CharacterTable) {
    struct Row {
        char ch;
        int code;
    };
    // The rows mostly sample the ends of runs: 'f' to 'z' are 14 to 34, 'a' to 'd' 35 to 38 and
    // 'E' to 'I' 39 to 43. Capitals do not follow the alphabet: 'C' is 11, but 'B' is 103. 'P' and
    // 'Q' share 104.
    const Row rows[] = {
        {'1', 1},   {'9', 9},   {'A', 10},  {'C', 11},  {'D', 12},  {'e', 13},  {'f', 14},  {'z', 34},
        {'a', 35},  {'d', 38},  {'E', 39},  {'I', 43},  {'#', 44},  {'$', 45},  {'!', 46},  {'%', 47},
        {'S', 100}, {'R', 101}, {'L', 102}, {'B', 103}, {'P', 104}, {'Q', 104}, {'V', 105}, {'Z', 106},
        {'@', 107}, {'U', 108}, {'W', 109}, {'Y', 110}, {'J', 111}, {'X', 113}, {'T', 114},
        {'0', 0},   {'K', 0},   {'M', 0},   {'N', 0},   {'O', 0},   {'.', 0},   {' ', 0},   {'b', 36},
    };
    for (const Row& row : rows) EXPECT_EQ(cellCodeOf(static_cast<std::uint8_t>(row.ch)), row.code) << row.ch;
    for (int b : {0, 127, 128, 129, 200, 255}) EXPECT_EQ(cellCodeOf(static_cast<std::uint8_t>(b)), 0) << b;
}

// 'P' and 'Q' both have code 104 and the later one wins, so a 'P' turned into a code and back
// becomes 'Q'. Code 0 stands apart: many characters map to it, yet it gives '.'.
TEST(CellCodes, ReverseTableTakesTheLastCharacter) {
    EXPECT_EQ(charOfCellCode(0), '.');
    EXPECT_EQ(charOfCellCode(104), 'Q');
    EXPECT_EQ(charOfCellCode(10), 'A');
    EXPECT_EQ(charOfCellCode(107), '@');
    EXPECT_EQ(charOfCellCode(112), '\0');  // lont has no character
    EXPECT_EQ(charOfCellCode(115), '\0');  // nor has explosie
    // Going from code to character and back must return the same code. Codes without a character
    // give '\0' and are skipped.
    for (int code = 1; code <= 114; ++code) {
        const char ch = charOfCellCode(code);
        if (ch != '\0') {
            EXPECT_EQ(cellCodeOf(static_cast<std::uint8_t>(ch)), code) << code;
        }
    }
}

TEST(RoomCheck, EveryCoveredByteIsCaughtAndTheStoredBytesAreNot) {
    RoomData data = test::emptyRoom();
    test::put(data, 3, 3, "L");
    ASSERT_TRUE(roomCheckMatches(data));
    const std::uint32_t check = computeRoomCheck(data);
    // The check multiplies by an odd number and adds a word at each step, modulo 2^32. A change in
    // a single word is then only multiplied by odd numbers and cannot become zero, so it is always
    // noticed. Adding 255 to a byte is the same as subtracting 1.
    for (int k = 4; k < kRoomDataSize; ++k) {
        for (int delta : {1, 128, 255}) {
            RoomData changed = data;
            changed.bytes[static_cast<std::size_t>(k)] =
                static_cast<std::uint8_t>(changed.bytes[static_cast<std::size_t>(k)] + delta);
            ASSERT_FALSE(roomCheckMatches(changed)) << "byte " << k << " + " << delta;
        }
    }
    // The stored bytes are not part of the sum, so the computed value stays the same, but it no
    // longer equals what is stored.
    for (int k = 0; k < 4; ++k) {
        RoomData changed = data;
        changed.bytes[static_cast<std::size_t>(k)] ^= 0x5A;
        EXPECT_EQ(computeRoomCheck(changed), check) << "byte " << k;
        EXPECT_FALSE(roomCheckMatches(changed));
    }
}

TEST(RoomCheck, WordsAreSignedBigEndian) {
    // Bytes 4..1275 all zero except one word; the value follows the formula.
    RoomData data;
    // Sign extension matters: 0x8000 is added as 0xFFFF8000, where an unsigned reading would add
    // 0x00008000 and end in another value.
    data.bytes[4] = 0x80;  // word -32768
    data.bytes[5] = 0x00;
    std::uint32_t v = 0x5A3B1C07u;
    v = v * 0x01000193u + static_cast<std::uint32_t>(-32768);
    // Words count from 1, so word 3 is bytes 6 and 7 and word 637 is bytes 1274 and 1275. A zero
    // word adds nothing but still multiplies.
    for (int i = 3; i <= 637; ++i) v = v * 0x01000193u;
    EXPECT_EQ(computeRoomCheck(data), v);
    storeRoomCheck(data);
    EXPECT_EQ(data.bytes[0], v >> 24);
    EXPECT_EQ(data.bytes[3], v & 0xFF);
    EXPECT_EQ(data.storedCheck(), v);
}

TEST(RoomRecordLayout, FieldsSitAtTheirOffsets) {
    RoomRecord record;
    RoomData data;
    data.setBonus(-1);  // the low 16 bits are stored
    EXPECT_EQ(data.bytes[18], 255);
    EXPECT_EQ(data.bytes[19], 255);
    data.setBonus(300);
    EXPECT_EQ(data.bytes[18], 0x01);
    EXPECT_EQ(data.bytes[19], 0x2C);
    data.setPattern(13);
    // Cell (column, row) lies at row * 44 + column, so (42, 28), the last cell of the room, is at
    // byte 1274 of the room data.
    data.setGridChar(42, 28, 'L');
    record.setRoomData(data);
    // In a record the room data starts at 256, after the length byte and 255 bytes of name.
    EXPECT_EQ(record.bytes[256 + 17], 13);
    EXPECT_EQ(record.bytes[256 + 28 * 44 + 42], 'L');
    EXPECT_EQ(record.roomData().bytes, data.bytes);

    record.setSolutionLength(-2);
    // -2 is 0xFFFE in 16 bits and is stored low byte first, the reverse of the bonus above.
    EXPECT_EQ(record.bytes[1534], 0xFE);
    EXPECT_EQ(record.bytes[1535], 0xFF);
    EXPECT_EQ(record.solutionLength(), -2);
    record.solutionData()[0] = 7;
    EXPECT_EQ(record.bytes[1536], 7);
}

TEST(RoomRecordLayout, NamesAreLatin1InTheRecord) {
    RoomRecord record;
    ASSERT_TRUE(record.setName("Café"));
    // "Café" takes five bytes in UTF-8 but four in Latin-1. Byte 0 holds the length after
    // conversion, and the é is the single byte 0xE9.
    EXPECT_EQ(record.bytes[0], 4);
    EXPECT_EQ(record.bytes[4], 0xE9);
    EXPECT_EQ(record.name(), "Café");
    EXPECT_FALSE(record.setName("€"));  // outside Latin-1
    // The length has to fit in one byte, so 255 characters is the limit.
    EXPECT_FALSE(record.setName(std::string(256, 'x')));
    EXPECT_EQ(record.name(), "Café") << "a refused name leaves the record unchanged";
    ASSERT_TRUE(record.setName(std::string(255, 'x')));
    EXPECT_EQ(record.bytes[0], 255);
    EXPECT_FALSE(record.setName("bad \xC3"));  // cut UTF-8
}

}  // namespace
}  // namespace zem
