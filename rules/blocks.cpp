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

// A block's move as its class row names it. The plain move is the one of
// its footprint; the pot's retry is a plain move too, so a blocked retry
// draws no random number.
MoveOp moveOf(BlockMove move, int footprint) {
    if (move == BlockMove::Idle) return moveStepIdle;
    return footprint == 3 ? moveStep3x3 : moveStep2x2;
}

}  // namespace

bool stepBlockOfClass(World& w, int index) {
    const RuleClassInfo& info = classInfo(w.objects[index].ruleClass);
    if (!isBlock(info.ruleClass)) return true;
    std::int32_t blocker = 0;
    const bool blocked = moveOf(info.firstMove, info.footprint)(w, index, blocker);
    if (blocked && blocker >= 1 && ((info.victims >> w.objects[blocker].ruleClass) & 1u) != 0) {
        if (info.squashesUp) {
            squashUp(w, blocker);
        } else {
            killObject(w, blocker);
        }
        std::int32_t again = 0;
        return moveOf(info.retryMove, info.footprint)(w, index, again);
    }
    return blocked;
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
