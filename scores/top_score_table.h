// The fifteen best games: name, score and rooms completed, row 1 the best.
// Names are kept as the file stores them, one byte per character (Latin-1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "world/game_state.h"

namespace zem {

inline constexpr int kTopScoreRows = 15;
inline constexpr std::size_t kMaxNameLength = 20;
inline constexpr const char* kFreshName = "Zembrilote";

struct TopScoreRow {
    std::string name = kFreshName;  // at most kMaxNameLength bytes
    std::uint16_t score = 0;
    std::uint16_t completed = 0;
};

struct TopScoreTable {
    std::array<TopScoreRow, kTopScoreRows> rows{};  // rows[0] is row 1

    const TopScoreRow& row(int n) const { return rows[static_cast<std::size_t>(n - 1)]; }
    TopScoreRow& row(int n) { return rows[static_cast<std::size_t>(n - 1)]; }
};

// Every row "Zembrilote", 0, 0.
void resetTable(TopScoreTable& table);

// The row a game with this score enters at: the first row whose score is
// below it (the game's score at its full signed value, the rows' as stored),
// or 0 when none is. A tie does not enter.
int findRank(const TopScoreTable& table, std::int32_t score);

// Puts a game in at row rank (1..15): the rows below move down one and the
// old row 15 drops out. The name is cut to its first 20 characters and the
// score to its low 16 bits.
void insertRow(TopScoreTable& table, int rank, std::string_view name, std::int32_t score,
               std::uint16_t completed);

// The number of rooms marked completed.
std::uint16_t countCompleted(const std::array<std::uint8_t, kMaxRooms>& completedRooms);

}  // namespace zem
