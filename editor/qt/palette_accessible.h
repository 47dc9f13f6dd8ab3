// The editor's palettes as assistive technology sees them: a list whose
// items are the palette's cells, named as their tool tips say, the current
// one selected and focused, and told of each move of the current cell.
#pragma once

namespace zem {

class PaletteGrid;

// Installs, once, the factory that gives palette grids their list interface.
void installPaletteAccessibility();

// The current cell moved (or the grid lost it): selection and focus events
// for the cell, so a screen reader says which tool is chosen.
void announcePaletteCell(PaletteGrid& grid);

}  // namespace zem
