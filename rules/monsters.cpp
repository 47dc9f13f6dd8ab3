// Walkers turn when blocked, preferring the player's side; the alien pushes
// rocks and balloons; the spider closes in on one axis at a time.
#include "rules/monsters.h"

#include "playfield/kinds.h"
#include "rules/movement.h"
#include "rules/object_states.h"
#include "rules/random.h"
#include "world/world.h"

namespace zem {

namespace {

// A blocked monster turns toward the player about three times in four.
// r is the value drawn at the start of its step.
void turnWhenBlocked(World& w, int index, std::int32_t r) {
    MovingObject& o = w.objects[index];
    const MovingObject& p = w.objects[w.objects.playerIndex()];
    constexpr std::int32_t kAway = 16001;
    // The turn goes onto the other axis and is first tried in the next step. Blocked going right
    // in row 5 with the player in row 3, r = 9000 turns it up and r = 20000 down; level with the
    // player, only the sign of r decides.
    if (o.direction == kLeft || o.direction == kRight) {
        if (p.row == o.row) {
            o.direction = r > 0 ? kDown : kUp;
        } else if (p.row < o.row) {
            o.direction = r >= kAway ? kDown : kUp;
        } else {
            o.direction = r >= kAway ? kUp : kDown;
        }
    } else {
        if (p.column == o.column) {
            o.direction = r > 0 ? kRight : kLeft;
        } else if (p.column < o.column) {
            o.direction = r >= kAway ? kRight : kLeft;
        } else {
            o.direction = r >= kAway ? kLeft : kRight;
        }
    }
}

}  // namespace

void stepWalker(World& w, int index) {
    // A stunned or dying walker leaves before the draw below, so it takes no random number in that
    // step.
    if (w.objects[index].state != 0) {
        tickState(w, index);
        return;
    }
    // Kept because turnWhenBlocked may change the direction, while a kill is redrawn facing the
    // victim.
    const std::uint8_t oldDirection = w.objects[index].direction;
    const std::int32_t r = nextRandom(w);  // drawn every step, turn or not
    std::int32_t blocker = 0;
    if (moveStep2x2(w, index, blocker)) turnWhenBlocked(w, index, r);
    // Walls arrive as 0 and some pairs of cells as -1, so this return also keeps the lookup below
    // on real object indexes.
    if (blocker < 1) return;
    const bool crusherBreaks =
        w.objects[index].ruleClass == kClassCrusher && isBreakable(w.objects[blocker].ruleClass);
    if (blocker == w.objects.playerIndex() || crusherBreaks) {
        killObject(w, blocker);
        markForRedrawAs(w.objects, index, oldDirection);
    }
}

void stepAlien(World& w, int index) {
    if (w.objects[index].state != 0) {
        tickState(w, index);
        return;
    }
    const std::int32_t r = nextRandom(w);
    std::int32_t blocker = 0;
    if (moveAlien(w, index, blocker)) turnWhenBlocked(w, index, r);
    if (blocker >= 1 && blocker == w.objects.playerIndex()) killObject(w, blocker);
}

bool moveAlien(World& w, int index, std::int32_t& blocker) {
    w.rules.justLanded = false;
    bool blocked = advanceOrClaim(w, index, blocker);
    // With an object in front the push decides the result; blocker keeps its index, so stepAlien
    // can still kill the player.
    if (blocker >= 1) blocked = alienPush(w, index, blocker);
    if (blocked) return true;
    nextFrame(w, index);
    markForRedraw(w.objects, index);
    return false;
}

bool alienPush(World& w, int alien, std::int32_t blocker) {
    MovingObject& b = w.objects[blocker];
    if (b.state != 0 || !isBreakable(b.ruleClass) || b.pushed == 1) return true;
    const MovingObject& a = w.objects[alien];
    lendMove(w, blocker, a.direction, a.speed);
    std::int32_t unused = 0;
    if (movePushed(w, blocker, unused)) return true;  // unlike the player's push, the rock stays whole
    // The rock had to move first to clear the way: with the alien at column 5 heading right, a 2x2
    // rock at column 7 claims column 9 and frees column 7, which the alien claims here. Another
    // object in its second front cell can still block it.
    return moveStep2x2(w, alien, unused);
}

void stepSpiderHunt(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (o.state != 0) {
        tickState(w, index);
        return;
    }
    std::int32_t blocker = 0;
    if (o.subX > 0 || o.subY > 0) {
        moveStep2x2(w, index, blocker);
    } else {
        const MovingObject& p = w.objects[w.objects.playerIndex()];
        const std::int32_t dx = p.column - o.column;
        const std::int32_t dy = p.row - o.row;
        // Alternate axes while possible; close in where not yet level.
        const bool horizontalFirst = o.memo == 1 ? dx != 0 : dy == 0;
        // With the player 4 columns right and 3 rows down, memo 1 tries sideways first; success
        // sets memo 0, so the next cell starts with the vertical try.
        if (horizontalFirst) {
            spiderHorizontalFirst(w, index, dx, dy, blocker);
        } else {
            spiderVerticalFirst(w, index, dx, dy, blocker);
        }
    }
    if (blocker >= 1 && blocker == w.objects.playerIndex()) killObject(w, blocker);
}

namespace {

void startWandering(World& w, int index) {
    const std::int32_t r = nextRandom(w);
    w.objects[index].wanderSteps = 40 + randomShift(r, 11);
}

}  // namespace

void spiderHorizontalFirst(World& w, int index, std::int32_t dx, std::int32_t dy, std::int32_t& blocker) {
    MovingObject& o = w.objects[index];
    o.direction = dx > 0 ? kRight : kLeft;
    if (!moveStep2x2(w, index, blocker)) {
        o.memo = 0;
        return;
    }
    // Return before the second try, since advanceOrClaim resets blocker and stepSpiderHunt would
    // then miss the player it has to kill.
    if (blocker >= 1 && blocker == w.objects.playerIndex()) return;
    if (dy > 0) {
        o.direction = kDown;
    } else if (dy < 0) {
        o.direction = kUp;
    } else {
        o.direction = nextRandom(w) > 0 ? kUp : kDown;
    }
    // The move stands first in the test so that it runs even when dy is 0. It is then a random
    // sidestep, and the spider wanders afterwards whether or not it got through.
    if (moveStep2x2(w, index, blocker) || dy == 0) {
        startWandering(w, index);
    } else {
        o.memo = 1;
    }
}

// Mirror image of spiderHorizontalFirst: a first try that succeeds leaves memo 1, so the next cell
// starts sideways.
void spiderVerticalFirst(World& w, int index, std::int32_t dx, std::int32_t dy, std::int32_t& blocker) {
    MovingObject& o = w.objects[index];
    o.direction = dy > 0 ? kDown : kUp;
    if (!moveStep2x2(w, index, blocker)) {
        o.memo = 1;
        return;
    }
    if (blocker >= 1 && blocker == w.objects.playerIndex()) return;
    if (dx > 0) {
        o.direction = kRight;
    } else if (dx < 0) {
        o.direction = kLeft;
    } else {
        o.direction = nextRandom(w) > 0 ? kRight : kLeft;
    }
    if (moveStep2x2(w, index, blocker) || dx == 0) {
        startWandering(w, index);
    } else {
        // The second try went sideways, so the vertical axis has its turn at the next cell.
        o.memo = 0;
    }
}

}  // namespace zem
