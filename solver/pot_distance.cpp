// Breadth first from the pot's place on the target, over the places where
// the pot's four cells hold no static cell. A pot the map does not reach
// (the start's grid walls it off) counts the cells along the axes, past
// every mapped distance.
#include "solver/pot_distance.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

namespace {

// Measures how far the pot is from the target. The constructor maps step counts once, from the
// static cells of the root world, and both queries then only read that map or the target's place,
// so later changes to the field do not alter the distances. With several pots left, the nearest
// counts.
constexpr std::uint16_t kUnmapped = 0xffff;

// Outside the field counts as static, so a place that fits is also a valid index into cells_.
bool isStatic(const World& w, int column, int row) {
    if (column < 0 || column >= kFieldColumns || row < 0 || row >= kFieldRows) return true;
    const std::int32_t v = w.field.at(column, row);
    return v == kBorderCell || v > kStaticBase;
}

// The column and row are those of the pot's top left cell.
bool fits(const World& w, int column, int row) {
    return !isStatic(w, column, row) && !isStatic(w, column + 1, row) && !isStatic(w, column, row + 1) &&
           !isStatic(w, column + 1, row + 1);
}

int cellOf(int column, int row) { return column * kFieldRows + row; }

}  // namespace

PotDistance::PotDistance(const World& root) {
    cells_.fill(kUnmapped);
    targetColumn_ = root.rules.targetLeft / kCellSize + 1;
    targetRow_ = root.rules.targetTop / kCellSize + 1 - 2;
    // With no room at the target nothing is mapped, and pots on the field get the distance along
    // the axes.
    if (!fits(root, targetColumn_, targetRow_)) return;
    std::vector<int> queue{cellOf(targetColumn_, targetRow_)};
    cells_[static_cast<std::size_t>(queue[0])] = 0;
    // The queue grows inside the loop, so it is walked by index; an iterator could be left
    // dangling.
    for (std::size_t head = 0; head < queue.size(); ++head) {
        const int cell = queue[head];
        const int column = cell / kFieldRows, row = cell % kFieldRows;
        const std::uint16_t next = static_cast<std::uint16_t>(cells_[static_cast<std::size_t>(cell)] + 1);
        const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
        for (const auto& s : steps) {
            const int c = column + s[0], r = row + s[1];
            // fits must come first, as it keeps the lookup in range. A mapped cell is skipped
            // because its first distance is the shortest.
            if (!fits(root, c, r) || cells_[static_cast<std::size_t>(cellOf(c, r))] != kUnmapped) continue;
            cells_[static_cast<std::size_t>(cellOf(c, r))] = next;
            queue.push_back(cellOf(c, r));
        }
    }
}

std::uint32_t PotDistance::of(const World& w) const {
    std::uint32_t best = kFar;
    for (int i = 1; i < w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || o.ruleClass != kClassPot) continue;
        std::uint32_t d = kFar;
        if (o.column >= 0 && o.column < kFieldColumns && o.row >= 0 && o.row < kFieldRows) {
            d = cells_[static_cast<std::size_t>(cellOf(o.column, o.row))];
        }
        if (d == kUnmapped) {
            // A pot 3 columns and 2 rows off gives 4101.
            d = 4096 + static_cast<std::uint32_t>(std::abs(o.column - targetColumn_) + std::abs(o.row - targetRow_));
        }
        best = std::min(best, d);
    }
    return std::min(best, kFar);
}

// Ignores rows and walls, so it never exceeds the steps of one cell that the pot still needs.
// Without a pot it returns kFar.
std::uint32_t PotDistance::columnsToGo(const World& w) const {
    std::uint32_t best = kFar;
    for (int i = 1; i < w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || o.ruleClass != kClassPot) continue;
        best = std::min(best, static_cast<std::uint32_t>(std::abs(o.column - targetColumn_)));
    }
    return best;
}

}  // namespace zem
