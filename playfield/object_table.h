// The moving objects of a room, at most 100, sorted by rule class with the
// player last. Objects are addressed by 1-based index, as the grid holds them.
#pragma once

#include <array>
#include <cstdint>

#include "playfield/moving_object.h"
#include "playfield/playfield.h"

namespace zem {

inline constexpr int kMaxObjects = 100;
inline constexpr int kMaxCarried = 10;

struct ObjectTable {
    std::array<MovingObject, kMaxObjects> objects{};
    std::int32_t objectCount = 0;

    MovingObject& operator[](int index) { return objects[static_cast<std::size_t>(index - 1)]; }
    const MovingObject& operator[](int index) const { return objects[static_cast<std::size_t>(index - 1)]; }

    // The player is always the last object.
    int playerIndex() const { return objectCount; }
    friend bool operator==(const ObjectTable&, const ObjectTable&) = default;
};

// Redraw requests of the rules; acted on by the drawing passes of the step.
void markForRedraw(ObjectTable& table, int index);
void markForRedrawAs(ObjectTable& table, int index, std::uint8_t row);

// Takes the object off the playfield (direction 4) and clears its cells by
// the classic rule: a row is cleared only where its first cell holds the index.
void removeObject(ObjectTable& table, Playfield& field, int index);

}  // namespace zem
