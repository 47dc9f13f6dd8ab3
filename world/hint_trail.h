// A hint as the window shows it: the cells the Zembrilote walks to next, in
// order, with the way it goes, where a carried item is to be thrown, and
// where it should stand still a moment. The shell makes it from a solver's
// entries; the display draws it over the window picture only.
#pragma once

#include <array>
#include <cstdint>

namespace zem {

struct HintMark {
    enum Kind : std::uint8_t {
        kStep,   // walk into this cell (or turn here, when it is the one stood on)
        kThrow,  // the thrown item goes towards this cell
        kWait,   // stand here for a moment before going on
    };
    std::uint8_t kind = kStep;
    std::uint8_t direction = 0;  // of a step or a throw: 0 left, 1 right, 2 up, 3 down
    // The top-left cell of the two by two the Zembrilote covers there; for
    // a throw the cell the item lands in (counted from 1, as the playfield's
    // cells).
    std::int16_t column = 0;
    std::int16_t row = 0;
    friend bool operator==(const HintMark&, const HintMark&) = default;
};

// A fixed number of marks: the next few moves are a hint, the whole way is a
// solution.
inline constexpr int kMaxHintMarks = 24;

struct HintTrail {
    std::array<HintMark, kMaxHintMarks> marks{};
    int count = 0;

    bool empty() const { return count == 0; }
    bool full() const { return count >= kMaxHintMarks; }
    void add(const HintMark& mark) {
        if (!full()) marks[static_cast<std::size_t>(count++)] = mark;
    }
    void clear() { count = 0; }
};

}  // namespace zem
