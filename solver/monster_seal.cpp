// The cells the monsters can get to, and whether anything else looks there.
//
// What the rules let a monster do: it moves only into free cells, and acts
// only on what blocks its way (it kills the Zembrilote, a crusher breaks
// rocks and balloons, an alien pushes them; anything else only stops it).
// A walker, a crusher or an alien goes straight on and, blocked, turns to
// one side or the other (which one the seed decides): it turns only where a
// wall, a thing or another monster can stand in its way. A spider hunts, so
// for it every free cell it can get to counts. Everything else that moves
// looks only at the cells in front of it as it tries its move, and what the
// Zembrilote pushes at those in front of it the way it is pushed; a front
// with a wall or the border in it is blocked by the wall whatever else is
// there.
#include "solver/monster_seal.h"

#include "playfield/kinds.h"
#include "playfield/playfield.h"
#include "solver/entry_play.h"
#include "world/world.h"

namespace zem {

namespace {

bool monsterAt(const World& w, std::int32_t v) {
    return v >= 1 && v <= w.objects.objectCount && steersByRandom(w.objects[v].ruleClass);
}

bool objectAt(const World& w, std::int32_t v) { return v >= 1 && v <= w.objects.objectCount; }

bool wallAt(std::int32_t v) { return v < 0 || v > kStaticBase; }

// The direction a key moves the Zembrilote in; kRemoved for none.
std::uint8_t directionOf(std::uint8_t code) {
    switch (code) {
        case 'H': return kLeft;
        case 'J': return kDown;
        case 'K': return kUp;
        case 'L': return kRight;
        default: return kRemoved;
    }
}

bool inside(int c, int r) { return c >= 0 && r >= 0 && c < kFieldColumns && r < kFieldRows; }

std::size_t cellIndex(int c, int r) { return static_cast<std::size_t>(c * kFieldRows + r); }

// The first front cell of a footprint going direction, and the step along the front.
struct Front {
    int c, r, dc, dr;
};

Front frontOf(int c, int r, int size, std::uint8_t direction) {
    switch (direction) {
        case kLeft: return {c - 1, r, 0, 1};
        case kRight: return {c + size, r, 0, 1};
        case kUp: return {c, r - 1, 1, 0};
        default: return {c, r + size, 1, 0};
    }
}

// The cell step of a direction.
constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// Whether what stands in a monster's way could be harmed by it: the
// Zembrilote always, a rock or a balloon where a crusher or an alien is about.
bool harmed(const World& w, std::int32_t v, bool breakers) {
    return v == w.objects.playerIndex() || (breakers && isBreakable(w.objects[v].ruleClass));
}

bool breakersAbout(const World& w) {
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (!o.isRemoved() && (o.ruleClass == kClassCrusher || o.ruleClass == kClassAlien)) return true;
    }
    return false;
}

}  // namespace

bool MonsterSeal::walkStraight(const World& w) {
    const Playfield& f = w.field;
    // Each monster's way in: where a cell step under way ends (going left or
    // up the cell is taken on starting), and its direction.
    struct Walker {
        int index, c, r;
        std::uint8_t d;
        bool breaks;
    };
    std::array<Walker, kMaxWalkers> walkers{};
    int count = 0;
    owners_.fill(0);
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || !steersByRandom(o.ruleClass)) continue;
        if (count == kMaxWalkers || o.direction > kDown) return false;
        Walker& m = walkers[static_cast<std::size_t>(count)];
        m = {i, o.column, o.row, o.direction, o.ruleClass == kClassCrusher || o.ruleClass == kClassAlien};
        if (o.subX != 0) {
            if (o.direction != kLeft && o.direction != kRight) return false;
            if (o.direction == kRight) m.c += 1;
        } else if (o.subY != 0) {
            if (o.direction != kUp && o.direction != kDown) return false;
            if (o.direction == kDown) m.r += 1;
        }
        ++count;
    }
    // The cells each monster holds now.
    for (std::size_t i = 0; i < kCells; ++i) {
        for (int k = 0; k < count; ++k) {
            if (f.cells[i] == walkers[static_cast<std::size_t>(k)].index) owners_[i] |= static_cast<std::uint8_t>(1u << k);
        }
    }
    // A monster is blocked only where a wall, a thing or another monster can
    // stand in its way; what the others can get to grows as each is walked
    // again, until nothing more is reached.
    for (bool grew = true; grew;) {
        grew = false;
        for (int k = 0; k < count; ++k) {
            const Walker& m = walkers[static_cast<std::size_t>(k)];
            const auto self = static_cast<std::uint8_t>(1u << k);
            if (++stamp_ == 0) {
                walked_.fill(0);
                stamp_ = 1;
            }
            std::size_t queued = 0;
            auto visit = [&](int c, int r, std::uint8_t d) {
                const std::size_t way = cellIndex(c, r) * 4 + d;
                if (walked_[way] == stamp_) return;
                walked_[way] = stamp_;
                queue_[queued++] = static_cast<std::uint16_t>(way);
            };
            auto take = [&](int x, int y) {
                if (!inside(x, y)) return;
                std::uint8_t& o = owners_[cellIndex(x, y)];
                if ((o & self) == 0) grew = true;
                o |= self;
            };
            visit(m.c, m.r, m.d);
            for (std::size_t q = 0; q < queued; ++q) {
                const std::size_t cell = queue_[q] / 4;
                const auto d = static_cast<std::uint8_t>(queue_[q] % 4);
                const int c = static_cast<int>(cell) / kFieldRows;
                const int r = static_cast<int>(cell) % kFieldRows;
                for (int x = c; x < c + 2; ++x) {
                    for (int y = r; y < r + 2; ++y) take(x, y);
                }
                const Front front = frontOf(c, r, 2, d);
                bool wall = false;
                bool thing = false;    // something that is not a monster
                bool another = false;  // another monster could be there
                for (int n = 0; n < 2; ++n) {
                    const int x = front.c + n * front.dc;
                    const int y = front.r + n * front.dr;
                    const std::int32_t v = inside(x, y) ? f.at(x, y) : kBorderCell;
                    wall = wall || wallAt(v);
                    if (objectAt(w, v) && !monsterAt(w, v)) {
                        thing = true;
                        if (v == w.objects.playerIndex() || (m.breaks && isBreakable(w.objects[v].ruleClass))) {
                            return false;
                        }
                    }
                    if (inside(x, y) && (owners_[cellIndex(x, y)] & ~self) != 0) another = true;
                }
                if (!wall && !thing) {
                    // The front cells are taken as the step starts.
                    for (int n = 0; n < 2; ++n) take(front.c + n * front.dc, front.r + n * front.dr);
                    visit(c + kStep[d][0], r + kStep[d][1], d);
                }
                if (wall || thing || another) {
                    const bool across = d == kLeft || d == kRight;
                    visit(c, r, across ? kUp : kLeft);
                    visit(c, r, across ? kDown : kRight);
                }
            }
        }
    }
    for (std::size_t i = 0; i < kCells; ++i) reached_[i] = owners_[i] != 0 ? 1 : 0;
    return true;
}

bool MonsterSeal::spread(const World& w) {
    const Playfield& f = w.field;
    const bool breakers = breakersAbout(w);
    std::size_t queued = 0;
    for (std::size_t i = 0; i < kCells; ++i) {
        if (monsterAt(w, f.cells[i])) {
            reached_[i] = 1;
            queue_[queued++] = static_cast<std::uint16_t>(i);
        }
    }
    for (std::size_t q = 0; q < queued; ++q) {
        const int c = queue_[q] / kFieldRows;
        const int r = queue_[q] % kFieldRows;
        for (const auto& s : kStep) {
            const int nc = c + s[0];
            const int nr = r + s[1];
            if (!inside(nc, nr)) continue;
            const std::size_t i = cellIndex(nc, nr);
            const std::int32_t v = f.cells[i];
            if (objectAt(w, v) && !monsterAt(w, v)) {
                // A monster could stand right beside it, in the way of its own move.
                if (harmed(w, v, breakers)) return false;
                continue;
            }
            if (reached_[i] || (v != kFreeCell && !monsterAt(w, v))) continue;
            reached_[i] = 1;
            queue_[queued++] = static_cast<std::uint16_t>(i);
        }
    }
    return true;
}

bool MonsterSeal::shutAway(const World& w, std::uint8_t code) {
    const Playfield& f = w.field;
    const int player = w.objects.playerIndex();

    // Every cell a monster stands on or could ever take while the rest stands still.
    reached_.fill(0);
    bool straight = true;
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || !steersByRandom(o.ruleClass)) continue;
        const ClassRule rule = classInfo(o.ruleClass).rule;
        // A stunned or pushed monster, or a spider, may leave its straight way.
        if ((rule != ClassRule::Walker && rule != ClassRule::Alien) || o.state != 0 || o.pushed != 0 ||
            footprintSize(o.ruleClass) != 2) {
            straight = false;
        }
    }
    if (!(straight ? walkStraight(w) : spread(w))) return false;

    // Whether the cells in front of a footprint, going direction, could hold a monster.
    auto frontReached = [&](int c, int r, int size, std::uint8_t direction) {
        if (direction > kDown) return false;
        const Front front = frontOf(c, r, size, direction);
        bool reached = false;
        for (int k = 0; k < size; ++k) {
            const int x = front.c + k * front.dc;
            const int y = front.r + k * front.dr;
            if (!inside(x, y)) return false;
            const std::int32_t v = f.at(x, y);
            if (wallAt(v)) return false;  // the wall blocks whatever else is there
            reached = reached || reached_[cellIndex(x, y)] != 0;
        }
        return reached;
    };

    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved() || steersByRandom(o.ruleClass)) continue;
        // Anything on its way between cells, pushed, stunned or dying is not standing still.
        if (!o.atCellBoundary() || o.pushed != 0 || o.state != 0) return false;
        const int size = footprintSize(o.ruleClass);
        if (frontReached(o.column, o.row, size, o.direction)) return false;
        if (i != player) continue;
        const std::uint8_t pushing = directionOf(code);
        if (frontReached(o.column, o.row, size, pushing)) return false;
        if (pushing <= kDown) {
            // What the Zembrilote pushes looks in front of itself the same way.
            const Front front = frontOf(o.column, o.row, size, pushing);
            for (int k = 0; k < size; ++k) {
                const int x = front.c + k * front.dc;
                const int y = front.r + k * front.dr;
                const std::int32_t v = inside(x, y) ? f.at(x, y) : kBorderCell;
                if (!objectAt(w, v) || monsterAt(w, v)) continue;
                const MovingObject& b = w.objects[v];
                if (frontReached(b.column, b.row, footprintSize(b.ruleClass), pushing)) return false;
            }
        }
        if (code == kSearchEntries[4] && w.game.carriedCount > 0) {
            // Where a throw would put the item: one cell beside the Zembrilote's corner.
            int c = o.column;
            int r = o.row;
            switch (o.direction) {
                case kLeft: c -= 1; break;
                case kRight: c += 2; break;
                case kUp: r -= 1; break;
                case kDown: r += 2; break;
                default: continue;
            }
            if (inside(c, r) && reached_[cellIndex(c, r)] != 0) return false;
        }
    }
    return true;
}

}  // namespace zem
