// The player's rule, its pushes and the carried stack.
#include "rules/player.h"

#include "playfield/kinds.h"
#include "rules/explosions.h"
#include "rules/movement.h"
#include "rules/object_states.h"
#include "playfield/sound_numbers.h"
#include "world/world.h"

namespace zem {

bool stepPlayer(World& w, int index) {
    MovingObject& p = w.objects[index];
    if (p.speed <= 0) {  // standing: nothing to do, nothing to redraw
        p.memo = 0;
        return false;
    }
    std::int32_t blocker = 0;
    bool blocked = advanceOrClaim(w, index, blocker);
    if (blocker >= 1) blocked = playerPush(w, index, blocker);
    if (!blocked) {
        std::int32_t& steps = w.rules.footstepCounter;
        if (steps == 0) w.host->playStepSound(kSoundStep1);
        if (steps == 2) w.host->playStepSound(kSoundStep2);
        steps = steps > 2 ? 0 : steps + 1;
        nextFrame(w, index);
    }
    markForRedraw(w.objects, index);
    p.memo = blocked ? 1 : 0;
    return blocked;
}

bool playerPush(World& w, int player, std::int32_t blocker) {
    MovingObject& p = w.objects[player];
    MovingObject& b = w.objects[blocker];
    if (b.state != 0) return true;  // stunned or dying: it just blocks
    if (isCarriable(b.ruleClass)) {
        pickUp(w, blocker);
        return true;  // the player walks into the freed cell in a later step
    }
    if (b.pushed == 1) return true;
    lendMove(w, blocker, p.direction, p.speed);
    std::int32_t unused = 0;
    const std::uint8_t cls = b.ruleClass;
    if (isUnbreakableBlock(cls)) {
        if (!movePushed(w, blocker, unused)) return moveStep2x2(w, player, unused);
        // Only the first blocked attempt in a row sounds, with the block's landing sound.
        if (p.memo == 0) {
            if (cls != kClassPot) b.frame = 1;  // an iron block shows its plain face
            w.host->playSound(classInfo(cls).landingSound);
        }
        return true;
    }
    if (isBreakable(cls)) {
        if (!movePushed(w, blocker, unused)) return moveStep2x2(w, player, unused);
        killObject(w, blocker);  // the rock breaks, the balloon pops
        return true;
    }
    killObject(w, player);  // a fuse, an explosion or an active monster
    return true;
}

void pickUp(World& w, int index) {
    GameState& g = w.game;
    if (g.carriedCount >= kMaxCarried) return;  // it stays and keeps blocking
    g.carried[static_cast<std::size_t>(g.carriedCount)] = index;
    g.carriedCount += 1;
    // An item caught in a blast push gives back its own speed now: on the
    // stack it must not be touched by endPush, and when thrown it flies
    // with its own speed and the throw's direction.
    MovingObject& o = w.objects[index];
    if (o.pushed == 1) {
        o.speed = o.savedSpeed;
        o.pushed = 0;
    }
    removeObject(w.objects, w.field, index);
    updateStatusLine(w);
}

void throwCarriedItem(World& w, int column, int row, std::uint8_t direction) {
    GameState& g = w.game;
    if (g.carriedCount == 0) return;
    int c = column;
    int r = row;
    switch (direction) {
        case kLeft: c = column - 1; break;
        case kRight: c = column + 2; break;
        case kUp: r = row - 1; break;
        case kDown: r = row + 2; break;
        default: return;
    }
    if (w.field.at(c, r) != kFreeCell) return;
    g.carriedCount -= 1;
    const int index = g.carried[static_cast<std::size_t>(g.carriedCount)];
    MovingObject& o = w.objects[index];
    o.direction = direction;
    o.column = c;
    o.row = r;
    o.bounds = cellRect(c, r);
    o.drawnBounds = Rect{};
    if (o.ruleClass == kClassBomb) {  // a thrown bomb is lit at once
        lightFuse(o, 40);
        w.host->playSound(kSoundFfsshhh);
    } else {
        w.host->playSound(kSoundShhh);
    }
    w.field.at(c, r) = index;
    markForRedraw(w.objects, index);
    updateStatusLine(w);
}

}  // namespace zem
