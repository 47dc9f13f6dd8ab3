// The walk region on the grid, the actions at its edge, and their play.
#include "solver/macro_moves.h"

#include <algorithm>
#include <limits>

#include "playfield/kinds.h"
#include "world/world.h"

namespace zem {

namespace {


// Turns a room into a list of candidate moves and plays one of them back. A breadth-first walk
// over the grid gives the stands the Zembrilote can reach, with the distance and last step of
// each; generate() then looks outwards from every stand for objects to act on and for throws, and
// stores each result as a slice of one shared entry list. play() runs such a slice through an
// EntryPlayer, which must hold the world the list was generated from. The free functions judge
// from the objects and grid whether anything else may move, which decides if a walk can be skipped
// over.
constexpr std::uint8_t kEntryOf[4] = {72, 76, 75, 74};  // H L K J
constexpr std::uint8_t kThrow = 32;
// Directions run left, right, up, down, so d ^ 1 is the opposite of d; the search relies on that
// to pace aside and back. kEntryOf, kDx and kDy must keep the same order.
constexpr int kDx[4] = {-1, 1, 0, 0};
constexpr int kDy[4] = {0, 0, -1, 1};

int placeOf(int column, int row) { return column * kFieldRows + row; }
int columnOf(int place) { return place / kFieldRows; }
int rowOf(int place) { return place % kFieldRows; }

// play() uses the result as an index without testing for -1, so the leading walk entries of a move
// must all be direction codes.
int directionOfEntry(std::uint8_t code) {
    for (int d = 0; d < 4; ++d) {
        if (kEntryOf[d] == code) return d;
    }
    return -1;
}

// Callers probe past the edge freely, for instance two cells to the right of a stand, so the range
// is tested here before the grid is indexed.
std::int32_t cellAt(const World& w, int column, int row) {
    if (column < 0 || column >= kFieldColumns || row < 0 || row >= kFieldRows) return kBorderCell;
    return w.field.at(column, row);
}

// Zero is neither wall nor object: it is a free cell. An object's cell value is its index into
// w.objects.
bool isWall(std::int32_t v) { return v < 0 || v > kStaticBase; }
bool isObject(std::int32_t v) { return v >= 1 && v <= kStaticBase; }

// The two cells in front of a two-cell-square object at (column, row).
void frontCells(int column, int row, int d, int& c1, int& r1, int& c2, int& r2) {
    switch (d) {
        case kLeft: c1 = c2 = column - 1; r1 = row; r2 = row + 1; break;
        case kRight: c1 = c2 = column + 2; r1 = row; r2 = row + 1; break;
        case kUp: c1 = column; c2 = column + 1; r1 = r2 = row - 1; break;
        default: c1 = column; c2 = column + 1; r1 = r2 = row + 2; break;
    }
}

// Whether the Zembrilote (object me) can stand with its top-left at (column, row).
bool canStand(const World& w, int me, int column, int row) {
    for (int dc = 0; dc < 2; ++dc) {
        for (int dr = 0; dr < 2; ++dr) {
            const std::int32_t v = cellAt(w, column + dc, row + dr);
            // Its own cells count as free, since a one-cell step overlaps the footprint it is
            // leaving.
            if (v != 0 && v != me) return false;
        }
    }
    return true;
}

// The cells below (or, for a rising object, above) an object's footprint.
bool restsOn(const World& w, const MovingObject& o, int footprint, bool rises, int other) {
    // An object of footprint 3 at row 5 is tested at row 8; a rising one at row 5 is tested at row
    // 4.
    const int r = rises ? o.row - 1 : o.row + footprint;
    for (int dc = 0; dc < footprint; ++dc) {
        if (cellAt(w, o.column + dc, r) == other) return true;
    }
    return false;
}

// One occupied cell under any part of the footprint is enough to hold the object, so every cell
// must be empty for it to move.
bool freeBelow(const World& w, const MovingObject& o, int footprint, bool rises) {
    const int r = rises ? o.row - 1 : o.row + footprint;
    for (int dc = 0; dc < footprint; ++dc) {
        if (cellAt(w, o.column + dc, r) != 0) return false;
    }
    return true;
}

}  // namespace

// The Zembrilote itself must be idle and exactly on a cell too, because the walk and
// placeZembrilote() work in whole cells.
bool roomLooksQuiet(const World& w) {
    const int me = w.objects.playerIndex();
    const MovingObject& p = w.objects[me];
    if (p.state != 0 || !p.atCellBoundary() || p.pushed != 0) return false;
    for (int i = 1; i < me; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        if (o.ruleClass > kClassBomb) return false;  // a fuse, a blast or a monster
        // A resting block's timer only counts its settling pictures down.
        if (o.state != 0 || o.pushed != 0 || !o.atCellBoundary()) return false;
        const int footprint = (o.ruleClass == kClassBigIron || o.ruleClass == kClassBigRock) ? 3
                              : (o.ruleClass == kClassSpade || o.ruleClass == kClassBomb) ? 1
                                                                                          : 2;
        const bool rises = o.ruleClass == kClassBalloon;
        if (o.direction != (rises ? kUp : kDown)) return false;  // a thrown item still in flight
        // Resting on the Zembrilote, it would follow when the Zembrilote walks off.
        if (freeBelow(w, o, footprint, rises) || restsOn(w, o, footprint, rises, me)) return false;
    }
    return true;
}

// Gives false when nothing is breaking at all, so it is not a weaker roomLooksQuiet(); nor does it
// look at the Zembrilote's own state.
bool onlyBreaking(const World& w) {
    const int me = w.objects.playerIndex();
    bool any = false;
    for (int i = 1; i < me; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        if (o.ruleClass > kClassBomb) return false;
        const int footprint = (o.ruleClass == kClassBigIron || o.ruleClass == kClassBigRock) ? 3
                              : (o.ruleClass == kClassSpade || o.ruleClass == kClassBomb) ? 1
                                                                                          : 2;
        const bool rises = o.ruleClass == kClassBalloon;
        // State 2 is an object breaking. It is about to go, so the tests for resting do not apply
        // to it.
        if (o.state == 2) {
            any = true;
            continue;
        }
        if (o.state != 0 || o.pushed != 0 || !o.atCellBoundary() || o.direction != (rises ? kUp : kDown)) return false;
        if (freeBelow(w, o, footprint, rises) || restsOn(w, o, footprint, rises, me)) return false;
        // What rests on a breaking object falls when it goes.
        int c1 = o.column, r = rises ? o.row - 1 : o.row + footprint;
        // Looking at the direct support is enough for a stack: the lowest piece on the breaking
        // object fails in its own turn of the loop.
        for (int dc = 0; dc < footprint; ++dc) {
            const std::int32_t v = cellAt(w, c1 + dc, r);
            if (isObject(v) && v != me && w.objects[v].state == 2) return false;
        }
    }
    return any;
}

bool monsterLeft(const World& w) {
    for (int i = 1; i < w.objects.playerIndex(); ++i) {
        const MovingObject& o = w.objects[i];
        if (!o.isRemoved() && (kRuleClasses[o.ruleClass].traits & kMonster) != 0) return true;
    }
    return false;
}

int stepAside(const World& w) {
    const int me = w.objects.playerIndex();
    const MovingObject& p = w.objects[me];
    for (int d = 0; d < 4; ++d) {
        if (canStand(w, me, p.column + kDx[d], p.row + kDy[d])) return d;
    }
    return -1;
}

// d must be 0 to 3, so a caller has to rule out the -1 of stepAside() first.
std::uint8_t entryOfDirection(int d) { return kEntryOf[d]; }

void settleLooks(World& w) {
    for (int i = 1; i < w.objects.playerIndex(); ++i) {
        MovingObject& o = w.objects[i];
        // Timers of objects in another state, and of classes above kClassBomb, are left running.
        if (!o.isRemoved() && o.ruleClass <= kClassBomb && o.state == 0) o.timer = 0;
    }
}

// Nothing is checked here: the caller must know that the four target cells are free or the
// Zembrilote's own.
void placeZembrilote(World& w, int column, int row) {
    const int me = w.objects.playerIndex();
    MovingObject& p = w.objects[me];
    for (int dc = 0; dc < 2; ++dc) {
        // Clear before writing, as the footprints may overlap: going from column 4 to 5, both
        // cover column 5, and the other order would wipe half of the new place.
        for (int dr = 0; dr < 2; ++dr) w.field.at(p.column + dc, p.row + dr) = 0;
    }
    for (int dc = 0; dc < 2; ++dc) {
        for (int dr = 0; dr < 2; ++dr) w.field.at(column + dc, row + dr) = me;
    }
    // The offsets come from the old column and row, so they must be taken before those are
    // overwritten below.
    const int dx = (column - p.column) * kCellSize;
    const int dy = (row - p.row) * kCellSize;
    auto shift = [dx, dy](Rect& r) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    };
    shift(p.bounds);
    // As if drawn there: the drawing compares them for what to erase.
    p.drawnBounds = p.bounds;
    p.priorDrawnBounds = p.bounds;
    p.column = column;
    p.row = row;
}

// Fills dist_, via_ and order_ for the region around the Zembrilote. via_ is not reset, so it
// means something only where dist_ is not -1.
void MacroMoves::walkFrom(const World& w) {
    const int me = w.objects.playerIndex();
    const MovingObject& p = w.objects[me];
    std::fill(dist_.begin(), dist_.end(), -1);
    order_.clear();
    start_ = placeOf(p.column, p.row);
    dist_[static_cast<std::size_t>(start_)] = 0;
    order_.push_back(start_);
    regionMark_ = start_;
    // order_ is both the queue and the result. It grows inside the loop, hence the index instead
    // of an iterator.
    for (std::size_t k = 0; k < order_.size(); ++k) {
        const int at = order_[k];
        for (int d = 0; d < 4; ++d) {
            const int c = columnOf(at) + kDx[d], r = rowOf(at) + kDy[d];
            // Must come before placeOf(): a row of kFieldRows would otherwise name row 0 of the
            // next column.
            if (c < 0 || c >= kFieldColumns || r < 0 || r >= kFieldRows) continue;
            const int next = placeOf(c, r);
            if (dist_[static_cast<std::size_t>(next)] >= 0 || !canStand(w, me, c, r)) continue;
            dist_[static_cast<std::size_t>(next)] = dist_[static_cast<std::size_t>(at)] + 1;
            via_[static_cast<std::size_t>(next)] = static_cast<std::uint8_t>(d);
            order_.push_back(next);
            // The smallest place is the same from whichever stand of a region the walk began, so
            // it can identify the region in a state's key.
            regionMark_ = std::min(regionMark_, next);
        }
    }
}

int MacroMoves::regionMarkOf(const World& w) {
    MacroMoves m;
    m.walkFrom(w);
    return m.regionMark_;
}

// Follows the last steps back to start_ and reverses them. The place must have been reached by the
// latest walkFrom(), or the way back may not lead to start_; start_ itself gives an empty path.
void MacroMoves::pathTo(int place, std::vector<std::uint8_t>& out) const {
    out.clear();
    while (place != start_) {
        const int d = via_[static_cast<std::size_t>(place)];
        out.push_back(kEntryOf[d]);
        place = placeOf(columnOf(place) - kDx[d], rowOf(place) - kDy[d]);
    }
    std::reverse(out.begin(), out.end());
}

void MacroMoves::add(const std::vector<std::uint8_t>& walk, std::initializer_list<std::uint8_t> tail) {
    MacroMove m;
    // An offset, not a pointer, because entries_ may move as it grows. A walk of 5 with a tail of
    // 1 is stored as walk 5, length 6.
    m.first = static_cast<std::uint32_t>(entries_.size());
    m.walk = static_cast<std::uint16_t>(walk.size());
    entries_.insert(entries_.end(), walk.begin(), walk.end());
    entries_.insert(entries_.end(), tail.begin(), tail.end());
    m.length = static_cast<std::uint16_t>(walk.size() + tail.size());
    moves_.push_back(m);
}

// Both lists are rebuilt, so a MacroMove from an earlier call must not be used afterwards.
void MacroMoves::generate(const World& w) {
    moves_.clear();
    entries_.clear();
    walkFrom(w);
    const int me = w.objects.playerIndex();
    const MovingObject& p = w.objects[me];
    // Pushes, pick-ups and blows: an entry towards an object with no wall beside it.
    for (const int at : order_) {
        const int c = columnOf(at), r = rowOf(at);
        bool pathMade = false;
        for (int d = 0; d < 4; ++d) {
            int c1, r1, c2, r2;
            frontCells(c, r, d, c1, r1, c2, r2);
            const std::int32_t a = cellAt(w, c1, r1), b = cellAt(w, c2, r2);
            if (isWall(a) || isWall(b)) continue;
            // The grid still shows the Zembrilote where it started, so its own cells can turn up
            // in front of another stand: starting at column 6 it covers 6 and 7, and from column 5
            // the cell to the right is 7.
            if (!(isObject(a) && a != me) && !(isObject(b) && b != me)) continue;
            if (!pathMade) {
                pathTo(at, path_);
                pathMade = true;
            }
            add(path_, {kEntryOf[d]});
        }
    }
    if (w.game.carriedCount == 0) return;
    // Throws: the cheapest way to face each direction from each stand, one
    // throw for each cell the item would come to rest in.
    struct Throw {
        // cost counts the entries before the throw; from is the stand it steps in from, or -1. A
        // cost of the int maximum marks a landing cell no throw reaches.
        int cost, at, from, d;
        bool turn;
    };
    std::vector<Throw> best(static_cast<std::size_t>(kPlaces), Throw{std::numeric_limits<int>::max(), 0, 0, 0, false});
    for (const int at : order_) {
        const int c = columnOf(at), r = rowOf(at);
        for (int d = 0; d < 4; ++d) {
            // The cell in front of its top row or left column.
            const int tc = d == kLeft ? c - 1 : d == kRight ? c + 2 : c;
            const int tr = d == kUp ? r - 1 : d == kDown ? r + 2 : r;
            if (cellAt(w, tc, tr) != 0) continue;
            // Facing d: standing there already, or arriving by a step d, or
            // turning against a wall.
            int cost = std::numeric_limits<int>::max(), from = -1;
            bool turn = false;
            if (at == start_ && p.direction == d) cost = 0;
            const int bc = c - kDx[d], br = r - kDy[d];
            const int back = placeOf(bc, br);
            // The range test guards the index into dist_. If the stand behind is 4 entries away,
            // arriving by a step d costs 5; on a tie the way tried earlier is kept.
            if (bc >= 0 && br >= 0 && bc < kFieldColumns && br < kFieldRows && dist_[static_cast<std::size_t>(back)] >= 0 &&
                dist_[static_cast<std::size_t>(back)] + 1 < cost) {
                cost = dist_[static_cast<std::size_t>(back)] + 1;
                from = back;
            }
            int c1, r1, c2, r2;
            frontCells(c, r, d, c1, r1, c2, r2);
            const std::int32_t fa = cellAt(w, c1, r1), fb = cellAt(w, c2, r2);
            if ((isWall(fa) || isWall(fb)) && dist_[static_cast<std::size_t>(at)] + 1 < cost) {
                cost = dist_[static_cast<std::size_t>(at)] + 1;
                from = -1;
                turn = true;
            }
            // No way to face d on this stand, so no throw from it that way.
            if (cost == std::numeric_limits<int>::max()) continue;
            // Where it comes to rest: it flies on while the way is free, then falls.
            int lc = tc, lr = tr;
            // With the item at column 6, columns 7 to 9 free and 10 taken, a throw to the right
            // ends at 9 and drops from there. The count bounds the loop whatever the cells hold.
            for (int k = 0; k < kFieldColumns + kFieldRows && cellAt(w, lc + kDx[d], lr + kDy[d]) == 0; ++k) {
                lc += kDx[d];
                lr += kDy[d];
            }
            for (int k = 0; k < kFieldRows && cellAt(w, lc, lr + 1) == 0; ++k) ++lr;
            const int land = placeOf(lc, lr);
            // Strictly cheaper only, so among equals the first stand and direction tried wins and
            // the list comes out the same each time.
            if (cost < best[static_cast<std::size_t>(land)].cost) best[static_cast<std::size_t>(land)] = Throw{cost, at, from, d, turn};
        }
    }
    for (int land = 0; land < kPlaces; ++land) {
        const Throw& t = best[static_cast<std::size_t>(land)];
        if (t.cost == std::numeric_limits<int>::max()) continue;
        if (t.turn) {
            pathTo(t.at, path_);
            // The turn belongs to the tail, not the walk: it moves nothing, and play() counts a
            // cell for each walking entry it skips.
            add(path_, {kEntryOf[t.d], kThrow});
        } else if (t.from >= 0) {
            pathTo(t.from, path_);
            // This step is the last walking entry, which play() really plays, so the Zembrilote
            // ends up facing the throw.
            path_.push_back(kEntryOf[t.d]);
            add(path_, {kThrow});
        } else {
            path_.clear();
            add(path_, {kThrow});
        }
    }
}

EntryEnd MacroMoves::play(EntryPlayer& player, const MacroMove& m, bool quiet, int& steps, int& played) const {
    const std::uint8_t* codes = entries(m);
    std::size_t k = 0;
    // A shorter walk has nothing to skip, and when the room is not quiet other objects move during
    // the walk, so each entry has to be played.
    if (quiet && m.walk >= 2) {
        World& w = player.world();
        const MovingObject& p = w.objects[w.objects.playerIndex()];
        int c = p.column, r = p.row;
        // Stops one short of the walk's end: with walk 5 and length 6, four cells are skipped and
        // the last two entries played, so the facing is that of a real step.
        for (; k + 1 < m.walk; ++k) {
            const int d = directionOfEntry(codes[k]);
            c += kDx[d];
            r += kDy[d];
        }
        placeZembrilote(w, c, r);
    }
    // Skipped entries count as played, because the caller takes that many codes as the path to the
    // new state. steps is passed only to the entries really played.
    played = static_cast<int>(k);
    EntryEnd end = EntryEnd::atRest;
    for (; k < m.length && end == EntryEnd::atRest; ++k) {
        end = player.play(codes[k], steps);
        ++played;
    }
    return end;
}

}  // namespace zem
