// Dispatch of the rules by class, landing sounds, the solved test and the
// end of borrowed moves.
#include "rules/step_object.h"

#include "playfield/kinds.h"
#include "rules/blocks.h"
#include "rules/explosions.h"
#include "rules/monsters.h"
#include "rules/object_states.h"
#include "rules/player.h"
#include "world/world.h"

namespace zem {

namespace {

// A block rule followed by its landing sound.
void stepBlock(World& w, int index, bool (*rule)(World&, int), int landingSound) {
    if (rule(w, index) && w.rules.justLanded) w.host->playSoundSoft(landingSound);
}

}  // namespace

void stepObject(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (o.isRemoved() || o.ruleClass > kClassPlayer) return;
    switch (o.ruleClass) {
        case kClassPot:
            stepBlock(w, index, stepPot, 15);
            // Whether it moved or not: a pot resting with its left column on the target.
            if (o.bounds.left == w.rules.targetLeft && o.bounds.bottom == w.rules.targetTop) w.game.solved = true;
            break;
        case kClassIron: stepBlock(w, index, stepIron, 14); break;
        case kClassBigIron: stepBlock(w, index, stepBigIron, 14); break;
        case kClassRock:
        case kClassBigRock:
        case kClassBalloon:  // a broken one only counts down its dying steps
            if (o.state != 0) tickState(w, index);
            else stepBlock(w, index, stepBlockOfClass, 13);
            break;
        case kClassSpade: stepSpade(w, index); break;
        case kClassBomb: stepBomb(w, index); break;
        case kClassFuse: stepFuse(w, index); break;
        case kClassExplosion: stepExplosion(w, index); break;
        case kClassWalker:
        case kClassCrusher: stepWalker(w, index); break;
        case kClassAlien: stepAlien(w, index); break;
        case kClassSpider:
            if (o.wanderSteps > 0) {
                o.wanderSteps -= 1;
                stepWalker(w, index);
            } else {
                stepSpiderHunt(w, index);
            }
            break;
        case kClassPlayer:
            if (o.state != 0) {
                tickState(w, index);
                if (o.timer == 0) w.game.roomAborted = true;
            } else {
                stepPlayer(w, index);
            }
            break;
        default: break;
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
    if (o.ruleClass > kClassBalloon) return;
    // A pushed block whose own way is free goes on at once, two moves deep.
    if (!stepBlockOfClass(w, index)) {
        stepBlockOfClass(w, index);
        w.host->playSoundSoft(6);
    }
}

}  // namespace zem
