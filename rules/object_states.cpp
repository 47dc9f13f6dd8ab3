// Killing, squashing, stunning and the countdown of stunned and dying objects.
#include "rules/object_states.h"

#include "playfield/kinds.h"
#include "rules/movement.h"
#include "playfield/sound_numbers.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::int32_t kDyingSteps = 40;
constexpr std::int32_t kStunSteps = 200;

// Sound and points of an object's death as its class row gives them; a
// walker of speed 3 or more (zwart) has its own.
void deathOf(const MovingObject& o, int& sound, std::int32_t& points) {
    const RuleClassInfo& info = classInfo(o.ruleClass);
    const bool fast = info.fastDeathSound != 0 && o.speed >= 3;
    sound = fast ? info.fastDeathSound : info.deathSound;
    points = fast ? info.fastDeathPoints : info.deathPoints;
}

void startDying(World& w, int index) {
    // After the snap, column and row match the cells held in the field. The callers free cells by
    // these numbers, and halfway through a step to the right or down they would still be one too
    // low.
    snapToCell(w, index);
    MovingObject& o = w.objects[index];
    o.state = 2;
    o.timer = kDyingSteps;
}

}  // namespace

void addRoomPoints(World& w, std::int32_t n) { w.game.roomScore += n; }

void updateStatusLine(World& w) {
    w.host->updateStatusLine(w.game.score + w.game.roomScore, w.game.carriedCount);
}

void killObject(World& w, int index) {
    if (w.objects[index].state == 2) return;
    startDying(w, index);
    MovingObject& o = w.objects[index];
    const std::uint8_t cls = o.ruleClass;
    const bool keepsCells = wholeWhenDying(cls);
    if (!keepsCells) {
        // The upper row is free at once; the figure is drawn pressed into the lower one.
        w.field.at(o.column, o.row) = kFreeCell;
        w.field.at(o.column + 1, o.row) = kFreeCell;
        o.bounds.top += kCellSize;
    }
    int sound = 0;
    std::int32_t points = 0;
    deathOf(o, sound, points);
    if (sound != 0) w.host->playSound(sound);
    if (points != 0) addRoomPoints(w, points);
    updateStatusLine(w);
}

void squashUp(World& w, int index) {
    if (w.objects[index].state == 2) return;
    startDying(w, index);
    MovingObject& o = w.objects[index];
    w.field.at(o.column, o.row + 1) = kFreeCell;
    w.field.at(o.column + 1, o.row + 1) = kFreeCell;
    o.bounds.bottom -= kCellSize;
    // Only monsters are squashed (a balloon's victims).
    int sound = 0;
    std::int32_t points = 0;
    if (isMonster(o.ruleClass)) {
        deathOf(o, sound, points);
        w.host->playSound(sound);
        addRoomPoints(w, points);
    }
    updateStatusLine(w);
}

void stunObject(World& w, int index) {
    if (w.objects[index].state != 0) return;
    w.host->playSound(kSoundLam);
    snapToCell(w, index);
    MovingObject& o = w.objects[index];
    o.state = 1;
    o.timer = kStunSteps;
}

void tickState(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (o.state == 2) {
        // The timer is tested before it is lowered: a death set to 40 counts down through 40 calls
        // and the object is removed in the 41st. A stun of 200 likewise ends in the 201st call,
        // which does nothing else.
        if (o.timer <= 0) {
            removeObject(w.objects, w.field, index);
            return;
        }
        o.timer -= 1;
        nextFrame(w, index);
        markForRedraw(w.objects, index);
    } else if (o.state == 1) {
        if (o.timer <= 0) {
            o.state = 0;  // acts again from the next step
            return;
        }
        o.timer -= 1;
        // No nextFrame here, so a stunned figure keeps its picture while it is redrawn.
        markForRedraw(w.objects, index);
    }
}

}  // namespace zem
