// The two status fields in the corners of the room: the score at the top
// left and the carried spades at the bottom right, each a white box with a
// black frame and its label beside it, drawn into the background.
#pragma once

#include <cstdint>

#include "display/surface.h"

namespace zem {

struct StatusField {
    const char* label;
    int labelX, labelY;
    int numberX, numberY;
    int digits;
};

inline constexpr int kScoreField = 1;
inline constexpr int kSpadesField = 3;

// The field's layout, or nullptr for a number that names no field.
const StatusField* statusField(int field);

// The box of a field whose number is drawn at (x, y) with room for d digits:
// 6 pixels per digit and 2 pixels of margin.
constexpr Rect statusBox(const StatusField& f) {
    return Rect{f.numberX - 2, f.numberY + 2, f.numberX + 2 + 6 * f.digits, f.numberY + 14};
}

// Draws label, box and value onto the background and returns the box, the
// only part the caller passes on at once.
Rect drawStatusFieldOn(Surface& background, std::int32_t value, const StatusField& field);

}  // namespace zem
