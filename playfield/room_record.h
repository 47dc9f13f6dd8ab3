// A room as the room file stores it: the 2556-byte record (name, room data,
// stored solution) and the 1276-byte room data with its check value. The
// room as played (Playfield, ObjectTable) is built from these by setUpRoom.
#pragma once

#include <array>

#include "base/geometry.h"
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace zem {

inline constexpr int kRoomRecordSize = 2556;
inline constexpr int kRoomNameMax = 255;
inline constexpr int kRoomDataOffset = 256;
inline constexpr int kRoomDataSize = 1276;          // 29 rows of 44 bytes
inline constexpr int kRoomDataRowBytes = 44;
inline constexpr int kSolutionLengthOffset = 1534;  // signed 16-bit, little-endian
inline constexpr int kSolutionDataOffset = 1536;
inline constexpr int kSolutionDataSize = 1020;
inline constexpr int kMaxPattern = 13;  // background patterns PAT_1..PAT_13; 0 is plain white

// Room-data byte offsets of the header row.
inline constexpr int kPatternByte = 17;
inline constexpr int kBonusHighByte = 18;
inline constexpr int kBonusLowByte = 19;
inline constexpr int kFlagByte = 22;

struct RoomData {
    std::array<std::uint8_t, kRoomDataSize> bytes{};

    // Grid character of cell (column 1..42, row 1..28).
    std::uint8_t gridChar(int column, int row) const {
        return bytes[static_cast<std::size_t>(row * kRoomDataRowBytes + column)];
    }
    void setGridChar(int column, int row, std::uint8_t ch) {
        bytes[static_cast<std::size_t>(row * kRoomDataRowBytes + column)] = ch;
    }

    int pattern() const { return bytes[kPatternByte]; }
    void setPattern(int pattern) { bytes[kPatternByte] = static_cast<std::uint8_t>(pattern); }

    // Big-endian, unlike the rest of the file.
    int bonus() const { return bytes[kBonusHighByte] * 256 + bytes[kBonusLowByte]; }
    void setBonus(int bonus) {
        bytes[kBonusHighByte] = static_cast<std::uint8_t>((bonus >> 8) & 0xFF);
        bytes[kBonusLowByte] = static_cast<std::uint8_t>(bonus & 0xFF);
    }

    // Bytes 0..3, big-endian.
    std::uint32_t storedCheck() const;
};

// The check value over bytes 4..1275, taken as signed big-endian 16-bit words
// (see playfield/check_value.h for the start value and multiplier).
std::uint32_t computeRoomCheck(const RoomData& data);
void storeRoomCheck(RoomData& data);
bool roomCheckMatches(const RoomData& data);

struct RoomRecord {
    std::array<std::uint8_t, kRoomRecordSize> bytes{};

    // The length-prefixed name, converted from Latin-1 to UTF-8.
    std::string name() const;
    // False (and the record unchanged) when the name does not fit Latin-1 or 255 bytes.
    bool setName(std::string_view utf8);
    // The name's raw bytes as stored (only the first name-length bytes count).
    std::span<const std::uint8_t> nameBytes() const {
        return std::span<const std::uint8_t>(bytes).subspan(1, bytes[0]);
    }

    RoomData roomData() const;
    void setRoomData(const RoomData& data);

    std::int16_t solutionLength() const;
    void setSolutionLength(std::int16_t length);
    std::span<std::uint8_t, kSolutionDataSize> solutionData() {
        return std::span<std::uint8_t, kSolutionDataSize>(bytes.data() + kSolutionDataOffset, kSolutionDataSize);
    }
    std::span<const std::uint8_t, kSolutionDataSize> solutionData() const {
        return std::span<const std::uint8_t, kSolutionDataSize>(bytes.data() + kSolutionDataOffset,
                                                                kSolutionDataSize);
    }
};

// The whole current record as last read or written; the recorder stores
// solutions into it and writes it back.
using RoomRecordBuffer = RoomRecord;

}  // namespace zem
