// Block rules: a first move; a victim in front is killed and the block
// moves on into its freed row at once.
#include "rules/blocks.h"

#include <cstdint>

#include "playfield/kinds.h"
#include "rules/movement.h"
#include "rules/object_states.h"
#include "world/world.h"

namespace zem {

namespace {

using MoveOp = bool (*)(World&, int, std::int32_t&);
using KillOp = void (*)(World&, int);

bool isMonster(std::uint8_t cls) { return cls >= kClassWalker && cls <= kClassSpider; }

// victimMask has bit c set for every rule class c the block kills.
bool blockRule(World& w, int index, MoveOp first, MoveOp retry, KillOp kill, unsigned victimMask) {
    std::int32_t blocker = 0;
    const bool blocked = first(w, index, blocker);
    if (blocked && blocker >= 1 && ((victimMask >> w.objects[blocker].ruleClass) & 1u) != 0) {
        kill(w, blocker);
        std::int32_t again = 0;
        return retry(w, index, again);
    }
    return blocked;
}

constexpr unsigned bit(unsigned c) { return 1u << c; }
constexpr unsigned kMonstersAndPlayer =
    bit(kClassWalker) | bit(kClassAlien) | bit(kClassCrusher) | bit(kClassSpider) | bit(kClassPlayer);
constexpr unsigned kAllButCrusher = kMonstersAndPlayer & ~bit(kClassCrusher);
constexpr unsigned kBalloonVictims = bit(kClassWalker) | bit(kClassAlien) | bit(kClassSpider);

}  // namespace

bool stepPot(World& w, int index) {
    // The retry is a plain move: a blocked retry draws no random number.
    return blockRule(w, index, moveStepIdle, moveStep2x2, killObject, kMonstersAndPlayer);
}

bool stepIron(World& w, int index) {
    return blockRule(w, index, moveStep2x2, moveStep2x2, killObject, kMonstersAndPlayer);
}

bool stepBigIron(World& w, int index) {
    return blockRule(w, index, moveStep3x3, moveStep3x3, killObject, kMonstersAndPlayer);
}

bool stepRock(World& w, int index) {
    return blockRule(w, index, moveStep2x2, moveStep2x2, killObject, kAllButCrusher);
}

bool stepBigRock(World& w, int index) {
    return blockRule(w, index, moveStep3x3, moveStep3x3, killObject, kAllButCrusher);
}

bool stepBalloon(World& w, int index) {
    return blockRule(w, index, moveStepIdle, moveStepIdle, squashUp, kBalloonVictims);
}

bool stepBlockOfClass(World& w, int index) {
    switch (w.objects[index].ruleClass) {
        case kClassPot: return stepPot(w, index);
        case kClassIron: return stepIron(w, index);
        case kClassBigIron: return stepBigIron(w, index);
        case kClassRock: return stepRock(w, index);
        case kClassBigRock: return stepBigRock(w, index);
        case kClassBalloon: return stepBalloon(w, index);
        default: return true;
    }
}

void stepSpade(World& w, int index) {
    if (w.objects[index].state != 0) {
        tickState(w, index);
        return;
    }
    std::int32_t blocker = 0;
    if (!moveStep1x1(w, index, blocker)) return;
    if (blocker >= 1 && isMonster(w.objects[blocker].ruleClass)) {
        stunObject(w, blocker);
        killObject(w, index);  // the spade vanishes after its dying steps
    } else {
        w.objects[index].direction = kDown;
    }
}

void stepBomb(World& w, int index) {
    std::int32_t blocker = 0;
    if (moveStep1x1(w, index, blocker)) w.objects[index].direction = kDown;
}

}  // namespace zem
