// The character-to-cell-code table of room grids and its reverse.
#include "playfield/cell_codes.h"

namespace zem {

namespace {

// Builds the character-to-code table and its reverse at compile time, and hands out the one
// constant result by copy or by reference. Characters given no code here stay 0, which reads as an
// empty cell.
constexpr CellCodeTables makeTables() {
    CellCodeTables t{};
    for (int ch = '1'; ch <= '9'; ++ch) t.codeOf[ch] = static_cast<std::uint8_t>(ch - '0');
    t.codeOf['A'] = 10;
    t.codeOf['C'] = 11;
    t.codeOf['D'] = 12;
    // Lowercase letters are split: e to z take 13 to 34, then a to d take 35 to 38.
    for (int ch = 'e'; ch <= 'z'; ++ch) t.codeOf[ch] = static_cast<std::uint8_t>(13 + ch - 'e');
    for (int ch = 'a'; ch <= 'd'; ++ch) t.codeOf[ch] = static_cast<std::uint8_t>(35 + ch - 'a');
    for (int ch = 'E'; ch <= 'I'; ++ch) t.codeOf[ch] = static_cast<std::uint8_t>(39 + ch - 'E');
    t.codeOf['#'] = 44;
    t.codeOf['$'] = 45;
    t.codeOf['!'] = 46;
    t.codeOf['%'] = 47;
    t.codeOf['S'] = 100;
    t.codeOf['R'] = 101;
    t.codeOf['L'] = 102;
    t.codeOf['B'] = 103;
    t.codeOf['P'] = 104;
    t.codeOf['Q'] = 104;
    t.codeOf['V'] = 105;
    t.codeOf['Z'] = 106;
    t.codeOf['@'] = 107;
    t.codeOf['U'] = 108;
    t.codeOf['W'] = 109;
    t.codeOf['Y'] = 110;
    t.codeOf['J'] = 111;
    t.codeOf['X'] = 113;
    t.codeOf['T'] = 114;

    // Ascending order decides shared codes: P (80) writes entry 104 first, then Q (81) overwrites
    // it. Code 0 is skipped, so the empty cell's character is set separately below.
    for (int ch = 1; ch <= 128; ++ch) {
        const int code = t.codeOf[static_cast<std::size_t>(ch)];
        if (code != 0) t.charOf[static_cast<std::size_t>(code)] = static_cast<char>(ch);
    }
    t.charOf[0] = '.';
    return t;
}

constexpr CellCodeTables kTables = makeTables();

}  // namespace

void buildCellCodeTables(CellCodeTables& tables) { tables = kTables; }

const CellCodeTables& cellCodeTables() { return kTables; }

}  // namespace zem
