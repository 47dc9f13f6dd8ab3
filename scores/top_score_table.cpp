// Ranking and entering games in the top-score table.
#include "scores/top_score_table.h"

#include <algorithm>

namespace zem {

// Places finished games in the table: findRank gives the row and insertRow takes it, ignoring a
// rank of 0.
void resetTable(TopScoreTable& table) {
    table.rows.fill(TopScoreRow{});
}

int findRank(const TopScoreTable& table, std::int32_t score) {
    for (int n = 1; n <= kTopScoreRows; ++n) {
        // Strictly below: in a fresh table a score of 0 finds no row, while 1 enters at row 1.
        if (static_cast<std::int32_t>(table.row(n).score) < score) {
            return n;
        }
    }
    return 0;
}

void insertRow(TopScoreTable& table, int rank, std::string_view name, std::int32_t score,
               std::uint16_t completed) {
    if (rank < 1 || rank > kTopScoreRows) {
        return;
    }
    // Runs from the bottom up, so that each row is copied before it is overwritten.
    for (int n = kTopScoreRows; n > rank; --n) {
        table.row(n) = table.row(n - 1);
    }
    TopScoreRow& row = table.row(rank);
    row.name = std::string(name.substr(0, kMaxNameLength));
    // A score of 70000 is stored as 70000 - 65536 = 4464.
    row.score = static_cast<std::uint16_t>(static_cast<std::uint32_t>(score) & 0xFFFFu);
    row.completed = completed;
}

std::uint16_t countCompleted(const std::array<std::uint8_t, kMaxRooms>& completedRooms) {
    return static_cast<std::uint16_t>(
        std::count_if(completedRooms.begin(), completedRooms.end(), [](std::uint8_t b) { return b != 0; }));
}

}  // namespace zem
