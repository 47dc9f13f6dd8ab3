// Dispatch of the rules by class, landing sounds, the solved test and the
// end of borrowed moves.
#include "rules/step_object.h"

#include "playfield/kinds.h"
#include "rules/blocks.h"
#include "rules/explosions.h"
#include "rules/monsters.h"
#include "rules/object_states.h"
#include "rules/player.h"
#include "playfield/sound_numbers.h"
#include "world/world.h"

namespace zem {

namespace {

// A block rule followed by its landing sound.
void stepBlock(World& w, int index) {
    if (stepBlockOfClass(w, index) && w.rules.justLanded) {
        w.host->playSoundSoft(classInfo(w.objects[index].ruleClass).landingSound);
    }
}

}  // namespace

void stepObject(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (o.isRemoved() || !isRuleClass(o.ruleClass)) return;
    switch (classInfo(o.ruleClass).rule) {
        case ClassRule::Pot:
            stepBlock(w, index);
            // Whether it moved or not: a pot resting with its left column on the target.
            if (o.bounds.left == w.rules.targetLeft && o.bounds.bottom == w.rules.targetTop) w.game.solved = true;
            break;
        case ClassRule::Block:
            // A broken one only counts down its dying steps.
            if (isBreakable(o.ruleClass) && o.state != 0) tickState(w, index);
            else stepBlock(w, index);
            break;
        case ClassRule::Spade: stepSpade(w, index); break;
        case ClassRule::Bomb: stepBomb(w, index); break;
        case ClassRule::Fuse: stepFuse(w, index); break;
        case ClassRule::Explosion: stepExplosion(w, index); break;
        case ClassRule::Walker: stepWalker(w, index); break;
        case ClassRule::Alien: stepAlien(w, index); break;
        case ClassRule::Spider:
            if (o.wanderSteps > 0) {
                o.wanderSteps -= 1;
                stepWalker(w, index);
            } else {
                stepSpiderHunt(w, index);
            }
            break;
        case ClassRule::Player:
            if (o.state != 0) {
                tickState(w, index);
                if (o.timer == 0) w.game.roomAborted = true;
            } else {
                stepPlayer(w, index);
            }
            break;
    }
}

void endPush(World& w, int index) {
    MovingObject& o = w.objects[index];
    // A removed object (picked up in the step it was pushed) has nothing to give back.
    if (o.isRemoved()) return;
    if (o.pushed != 1 || o.state != 0 || !o.atCellBoundary()) return;
    const std::uint8_t borrowed = o.direction;
    o.direction = o.savedDirection;
    o.savedDirection = borrowed;
    o.speed = o.savedSpeed;
    o.pushed = 0;
    if (!isBlock(o.ruleClass)) return;
    // A pushed block whose own way is free goes on at once, two moves deep.
    if (!stepBlockOfClass(w, index)) {
        stepBlockOfClass(w, index);
        w.host->playSoundSoft(kSoundShhh);
    }
}

}  // namespace zem
