// "TOPSAVE.SAV": one record of 1461 bytes holding the top-score table, 258
// reserved bytes the game only carries along, and the four saved-game slots,
// guarded by a check value over bytes 0..1455.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "scores/top_score_table.h"
#include "solutions/saved_game_slot.h"

namespace zem {

inline constexpr const char* kTopScoreFileName = "TOPSAVE.SAV";
inline constexpr std::size_t kTopScoreFileBytes = 1461;
inline constexpr std::size_t kNameFieldBytes = 21;  // length byte + 20 characters
inline constexpr std::size_t kReservedBytes = 258;

// Offsets of the record's blocks.
namespace topsave {
inline constexpr std::size_t kNames = 0;
inline constexpr std::size_t kScores = 315;
inline constexpr std::size_t kCompleted = 345;
inline constexpr std::size_t kReserved = 375;  // 256-byte text field + 16-bit field
inline constexpr std::size_t kSlots = 633;
inline constexpr std::size_t kCheck = 1457;
inline constexpr std::size_t kCheckedBytes = 1456;  // byte 1456 lies outside the check
}  // namespace topsave

using TopScoreRecord = std::array<std::uint8_t, kTopScoreFileBytes>;

// What the file holds, in memory.
struct TopScoreFile {
    TopScoreTable table;
    std::array<std::uint8_t, kReservedBytes> reserved{};  // as last read from a valid file
    SavedGameSlots savedGames{};
};

// The check value over the first 1456 bytes, read as unsigned 16-bit
// little-endian words.
std::uint32_t topScoreCheckValue(std::span<const std::uint8_t> record);

// The record for the file, check value included. Unused name bytes are 0.
TopScoreRecord encodeTopScoreFile(const TopScoreFile& file);

enum class TopScoreDecode { Valid, TooShort, CheckMismatch };

// Reads the first record of bytes into out when it is whole and its check
// value matches; leaves out alone otherwise. A name length above 20 is read
// as 20, so a crafted file cannot reach past its field.
TopScoreDecode decodeTopScoreFile(std::span<const std::uint8_t> bytes, TopScoreFile& out);

}  // namespace zem
