// The room character table: which grid character stands for which static
// cell (codes 1..47) or moving object (code 99 + kind), and back.
#pragma once

#include <array>
#include <cstdint>

namespace zem {

inline constexpr int kFirstObjectCode = 100;  // code 99 + kind for moving objects
inline constexpr int kLastStaticCode = 47;
inline constexpr int kFirstDecorationCode = 44;  // 44..47 are drawn but never entered in the grid
inline constexpr int kTargetCode = 10;
inline constexpr int kMaxCellCode = 115;

struct CellCodeTables {
    // Entry ch for characters 0..128; 0 is an empty cell.
    std::array<std::uint8_t, 129> codeOf{};
    // Entry code for codes 0..115; 0 where no character writes the code
    // (the fuse and the explosion never come from a room).
    std::array<char, kMaxCellCode + 1> charOf{};
};

// Fills both tables. The reverse table takes, for each code, the last
// character in character order that gives it, so a pot is written "Q", and
// an empty cell is written ".".
void buildCellCodeTables(CellCodeTables& tables);

// The tables as buildCellCodeTables fills them.
const CellCodeTables& cellCodeTables();

// Grid bytes 0 and 129..255 lie outside the table and are empty cells.
inline int cellCodeOf(std::uint8_t ch) {
    return ch <= 128 ? cellCodeTables().codeOf[ch] : 0;
}

// The character that writes a code, or '\0' when no character does.
inline char charOfCellCode(int code) {
    return code >= 0 && code <= kMaxCellCode ? cellCodeTables().charOf[static_cast<std::size_t>(code)] : '\0';
}

}  // namespace zem
