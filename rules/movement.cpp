// Sub-cell advance, front-cell claims and the move operations.
#include "rules/movement.h"

#include "playfield/kinds.h"
#include "rules/random.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::int32_t kFirstStaticValue = kStaticBase + 1;

// What a blocked 2-cell or 3-cell move shares: the landing test (the object
// moved vertically in the previous step and stands still now).
void landingTest(World& w, const MovingObject& o) {
    // With bounds.top and drawnBounds.top at 100 and priorDrawnBounds.top at 96, the object has
    // just stopped. The caller then copies drawnBounds to priorDrawnBounds, so the next blocked
    // step compares 100 with 100 and the landing is reported once. A rise that ends counts just
    // like a fall.
    if (o.bounds.top != o.priorDrawnBounds.top && o.bounds.top == o.drawnBounds.top) {
        w.rules.justLanded = true;
    }
}

// Settling blocks are redrawn with their saved direction as picture row
// while the timer of their last move runs.
void settleRedraw(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (o.timer > 0 && settles(o.ruleClass)) {
        markForRedrawAs(w.objects, index, o.savedDirection);
        o.timer -= 1;
    }
}

void afterMove(World& w, int index) {
    nextFrame(w, index);
    // Re-armed by each advance, so the settling redraws last for the first four blocked steps
    // after a move.
    w.objects[index].timer = 4;
    markForRedraw(w.objects, index);
}

}  // namespace

void nextFrame(World& w, int index) {
    MovingObject& o = w.objects[index];
    o.frame += 1;
    if (o.frame > o.frameCount) o.frame = 1;
}

// column and row name the left and top cell the figure touches, and subX and subY the pixels
// beyond it. Going right, the column therefore changes at the end of a cell step; going left, it
// changes on the first advance, when subX wraps from 0 to kCellSize - s. The speed must divide
// kCellSize evenly, because the reset to 0 drops any excess while bounds moves by the full s.
void advanceSubStep(World& w, int index) {
    MovingObject& o = w.objects[index];
    const std::int32_t s = o.speed;
    switch (o.direction) {
        case kRight:
            o.subX += s;
            if (o.subX >= kCellSize) {
                o.subX = 0;
                o.column += 1;
            }
            o.bounds.offset(s, 0);
            break;
        case kLeft:
            o.subX -= s;
            if (o.subX < 0) {
                o.subX = kCellSize - s;
                o.column -= 1;
            }
            o.bounds.offset(-s, 0);
            break;
        case kDown:
            o.subY += s;
            if (o.subY >= kCellSize) {
                o.subY = 0;
                o.row += 1;
            }
            o.bounds.offset(0, s);
            break;
        case kUp:
            o.subY -= s;
            if (o.subY < 0) {
                o.subY = kCellSize - s;
                o.row -= 1;
            }
            o.bounds.offset(0, -s);
            break;
        default:
            break;
    }
}

std::int32_t pickBlocker(const World& w, int mover, std::int32_t first, std::int32_t second) {
    if (first == 0) return second;
    if (second == 0) return first;
    if (second >= kFirstStaticValue) return second;  // walls count before objects
    if (first >= kFirstStaticValue) return first;
    if (first < 0 || second < 0) return -1;
    const MovingObject& b = w.objects[second];
    const std::uint8_t moverClass = w.objects[mover].ruleClass;
    if (moverClass == kClassPlayer) {
        if (isUnbreakableBlock(b.ruleClass)) return second;
        if (isBlock(b.ruleClass) && b.state == 0) return second;
        return first;
    }
    if (isBlock(b.ruleClass)) return second;
    if (second == w.objects.playerIndex() && moverClass == kClassBalloon) return second;
    return first;
}

// Must be called on a cell boundary. A 2-cell object at column 5, row 3 going left needs (4,3) and
// (4,4) and gives up (6,3) and (6,4); column 5 stays its own. The field thus shows the destination
// from the first pixel of the step on.
bool claimFront(World& w, int index, std::int32_t& blocker) {
    MovingObject& o = w.objects[index];
    Playfield& f = w.field;
    const int c = o.column;
    const int r = o.row;
    const int size = footprintSize(o.ruleClass);
    // Front cell k and freed cell k (k = 0..size-1) by direction.
    int fc = 0, fr = 0, dc = 0, dr = 0;   // first front cell and the step along the front
    int bc = 0, br = 0;                   // first freed cell
    switch (o.direction) {
        case kLeft: fc = c - 1; fr = r; dc = 0; dr = 1; bc = c + size - 1; br = r; break;
        case kRight: fc = c + size; fr = r; dc = 0; dr = 1; bc = c; br = r; break;
        case kUp: fc = c; fr = r - 1; dc = 1; dr = 0; bc = c; br = r + size - 1; break;
        case kDown: fc = c; fr = r + size; dc = 1; dr = 0; bc = c; br = r; break;
        default: blocker = 0; return false;
    }
    std::int32_t result = 0;
    if (size == 1) {
        result = f.at(fc, fr);
    } else if (size == 2) {
        result = pickBlocker(w, index, f.at(fc, fr), f.at(fc + dc, fr + dr));
    } else {
        const std::int32_t firstTwo = pickBlocker(w, index, f.at(fc, fr), f.at(fc + dc, fr + dr));
        result = pickBlocker(w, index, firstTwo, f.at(fc + 2 * dc, fr + 2 * dr));
    }
    // All or nothing: one occupied front cell leaves the field untouched, so a blocked object
    // still holds its old cells.
    if (result == 0) {
        for (int k = 0; k < size; ++k) {
            f.at(fc + k * dc, fr + k * dr) = index;
            f.at(bc + k * dc, br + k * dr) = kFreeCell;
        }
    }
    // A wall and a successful claim both leave blocker at 0, so callers have to tell them apart by
    // the return value.
    blocker = result >= kFirstStaticValue ? 0 : result;
    return result == 0;
}

// The front cells are claimed once, at the start of a cell step, so a running step cannot be
// blocked and leaves blocker at 0. Note the sense of the result: true means blocked, the reverse
// of claimFront.
bool advanceOrClaim(World& w, int index, std::int32_t& blocker) {
    MovingObject& o = w.objects[index];
    blocker = 0;
    std::int32_t sub = 0;  // how far into the cell step, along the direction
    switch (o.direction) {
        case kLeft:
        case kRight: sub = o.subX; break;
        case kUp:
        case kDown: sub = o.subY; break;
        default: return false;  // no direction to go: counts as moved
    }
    // A running cell step goes on; a new one needs the cells in front.
    if (sub > 0 || claimFront(w, index, blocker)) {
        advanceSubStep(w, index);
        return false;
    }
    return true;
}

namespace {

// The plain move of a 2x2 or 3x3 object (claimFront takes the footprint
// from the class); settling blocks are redrawn while they settle.
bool moveBlock(World& w, int index, std::int32_t& blocker) {
    w.rules.justLanded = false;
    const bool blocked = advanceOrClaim(w, index, blocker);
    MovingObject& o = w.objects[index];
    if (blocked) {
        landingTest(w, o);
        settleRedraw(w, index);
    } else {
        afterMove(w, index);
    }
    o.priorDrawnBounds = o.drawnBounds;
    return blocked;
}

}  // namespace

bool moveStep2x2(World& w, int index, std::int32_t& blocker) {
    return moveBlock(w, index, blocker);
}

bool moveStep3x3(World& w, int index, std::int32_t& blocker) {
    return moveBlock(w, index, blocker);
}

bool moveStepIdle(World& w, int index, std::int32_t& blocker) {
    w.rules.justLanded = false;
    const bool blocked = advanceOrClaim(w, index, blocker);
    MovingObject& o = w.objects[index];
    if (blocked) {
        landingTest(w, o);
        // Drawn in every blocked step, whether or not the frame changes.
        const std::int32_t r = nextRandom(w) & 0xFF;
        // The low byte is 0 to 255 even for a negative draw, so a resting object changes its frame
        // in 127 of 256 cases. During the four steps after a move it does so each time.
        if (r > 128 || o.timer > 0) {
            nextFrame(w, index);
            if (o.timer > 0) o.timer -= 1;
            markForRedraw(w.objects, index);
        }
    } else {
        afterMove(w, index);
    }
    o.priorDrawnBounds = o.drawnBounds;
    return blocked;
}

// Unlike the larger moves, this one leaves justLanded as an earlier mover set it.
bool moveStep1x1(World& w, int index, std::int32_t& blocker) {
    const bool blocked = advanceOrClaim(w, index, blocker);
    MovingObject& o = w.objects[index];
    if (blocked) {
        if (o.timer > 0) {
            markForRedraw(w.objects, index);
            o.timer -= 1;
        }
    } else {
        afterMove(w, index);
    }
    o.priorDrawnBounds = o.drawnBounds;
    return blocked;
}

bool movePushed(World& w, int index, std::int32_t& blocker) {
    switch (footprintSize(w.objects[index].ruleClass)) {
        case 1: return moveStep1x1(w, index, blocker);
        case 3: return moveStep3x3(w, index, blocker);
        default: return moveStep2x2(w, index, blocker);
    }
}

bool moveFuseStep(World& w, int index, std::int32_t& blocker) {
    // The fuse's timer is its countdown, so it burns on every step instead.
    const bool blocked = advanceOrClaim(w, index, blocker);
    MovingObject& o = w.objects[index];
    nextFrame(w, index);
    markForRedraw(w.objects, index);
    o.priorDrawnBounds = o.drawnBounds;
    return blocked;
}

// Completes the step forward, not back. Going left or up, the column or row was lowered at the
// start and the remaining pixels are subX or subY; going right or down, kCellSize minus that
// amount remains and the cell number still has to rise. The field needs no change because the
// cells were claimed when the step began.
void snapToCell(World& w, int index) {
    MovingObject& o = w.objects[index];
    switch (o.direction) {
        case kLeft:
            o.bounds.offset(-o.subX, 0);
            break;
        case kRight:
            if (o.subX > 0) {
                o.bounds.offset(kCellSize - o.subX, 0);
                o.column += 1;
            }
            break;
        case kUp:
            o.bounds.offset(0, -o.subY);
            break;
        case kDown:
            if (o.subY > 0) {
                o.bounds.offset(0, kCellSize - o.subY);
                o.row += 1;
            }
            break;
        default:
            break;
    }
    o.subX = 0;
    o.subY = 0;
    markForRedraw(w.objects, index);
}

void lendMove(World& w, int index, std::uint8_t direction, std::int32_t speed) {
    // The snap must come before the new direction is set, since it finishes the running step along
    // the old one. It also puts the object on the boundary that claimFront needs.
    snapToCell(w, index);
    MovingObject& o = w.objects[index];
    o.savedDirection = o.direction;
    o.direction = direction;
    o.savedSpeed = o.speed;
    o.speed = speed;
    o.pushed = 1;
}

}  // namespace zem
