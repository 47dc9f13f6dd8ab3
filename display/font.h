// The game's own bitmap font: printable ASCII in 5 x 10 glyphs on a 6-pixel
// advance, so status digits fill exactly the 6 pixels per digit their boxes
// allow. Glyphs stand on a baseline 8 rows below their top; two more rows
// hold descenders.
#pragma once

#include <string_view>

#include "display/surface.h"

namespace zem {

inline constexpr int kGlyphWidth = 5;
inline constexpr int kGlyphAdvance = 6;
inline constexpr int kGlyphRows = 10;
inline constexpr int kGlyphBaseline = 8;  // rows above the baseline

// A text face: where the glyphs sit in the text cell drawn at (x, y).
struct TextFace {
    int cellHeight;  // height of the text cell
    int baseline;    // the baseline's distance from the cell top
};

// The status line's face: a 15-pixel cell with the baseline at 12, like a
// 9-point typewriter face on a 96-dpi screen.
inline constexpr TextFace kStatusFace{15, 12};
// The title's face: a 12-pixel cell with the baseline at 10.
inline constexpr TextFace kTitleFace{12, 10};

// Ink rows of a glyph, top first; bit 4 is the leftmost column. Characters
// outside printable ASCII show as '?'.
const std::uint8_t* glyphRows(char c);

// Draws text with its cell's top left at (x, y), ink only (a transparent
// brush), clipped to the surface.
void drawText(Surface& surface, int x, int y, std::string_view text, Pixel colour, const TextFace& face);

constexpr int textWidth(std::string_view text) { return kGlyphAdvance * static_cast<int>(text.size()); }

}  // namespace zem
