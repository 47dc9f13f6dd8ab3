// The kinds table: sizes, speeds, frame counts and rule classes of each kind.
#include "playfield/kinds.h"

#include "base/geometry.h"

namespace zem {

namespace {

// Builds the kinds table at compile time and answers from that one constant: a copy for callers
// that want their own, a reference for the rest, and the test of whether an object fits in the
// room. Each row sits at the index of its own kind, so entry 0 keeps its zero defaults. Row values
// follow the field order of KindInfo.
constexpr KindTable makeKindTable() {
    KindTable t{};
    t[kSlak] = {kSlak, "slak", 24, 24, 4, kLeft, 2, kClassWalker};
    t[kRots] = {kRots, "rots", 24, 24, 4, kDown, 6, kClassRock};
    t[kHopman] = {kHopman, "hopman", 24, 24, 4, kLeft, 0, kClassPlayer};
    t[kBallon] = {kBallon, "ballon", 24, 24, 4, kUp, 6, kClassBalloon};
    t[kPot] = {kPot, "pot", 24, 24, 2, kDown, 6, kClassPot};
    t[kSpin] = {kSpin, "spin", 24, 24, 4, kLeft, 3, kClassSpider};
    t[kZwart] = {kZwart, "zwart", 24, 24, 4, kLeft, 4, kClassWalker};
    t[kSchoppen] = {kSchoppen, "schoppen", 12, 12, 4, kDown, 12, kClassSpade};
    t[kAlien] = {kAlien, "alien", 24, 24, 4, kLeft, 4, kClassAlien};
    t[kCrusher] = {kCrusher, "crusher", 24, 24, 4, kLeft, 2, kClassCrusher};
    t[kYzer] = {kYzer, "yzer", 24, 24, 4, kDown, 6, kClassIron};
    t[kBom] = {kBom, "bom", 12, 12, 4, kDown, 12, kClassBomb};
    t[kLont] = {kLont, "lont", 12, 12, 4, kDown, 12, kClassFuse};
    t[kRots3x3] = {kRots3x3, "rots3x3", 36, 36, 8, kDown, 6, kClassBigRock};
    t[kYzer3x3] = {kYzer3x3, "yzer3x3", 36, 36, 8, kDown, 6, kClassBigIron};
    t[kExplosie] = {kExplosie, "explosie", 36, 36, 8, kDown, 6, kClassExplosion};
    return t;
}

constexpr KindTable kKinds = makeKindTable();

}  // namespace

void buildKindTable(KindTable& table) { table = kKinds; }

const KindTable& kindTable() { return kKinds; }

bool footprintFits(int kind, int column, int row) {
    // Entry 0 would otherwise pass as a pot, whose class is 0, and higher kinds would read past
    // the table.
    if (kind < 1 || kind > kKindCount) return false;
    // Size comes from the rule class, not the picture: an explosie is 36 wide but counts as one
    // cell.
    const int size = footprintSize(kKinds[static_cast<std::size_t>(kind)].ruleClass);
    // Cells count from 1, so a rots3x3 (size 3) fits up to column kRoomColumns - 2.
    return column >= 1 && row >= 1 && column + size - 1 <= kRoomColumns && row + size - 1 <= kRoomRows;
}

}  // namespace zem
