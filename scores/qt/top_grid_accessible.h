// The top-score grid as assistive technology sees it: a table of fifteen
// rows (name, score, rooms completed) with the dialog's labels as column
// headers and the row of the game just entered selected.
#pragma once

namespace zem {

// Installs, once, the factory that gives the top-score dialog's painted
// grid its table interface.
void installTopGridAccessibility();

}  // namespace zem
