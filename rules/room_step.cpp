// The phases of a room step in their fixed order, the redraw bookkeeping,
// and the choice and carrying out of the player's command.
#include "rules/room_step.h"

#include "playfield/kinds.h"
#include "rules/object_states.h"
#include "rules/player.h"
#include "rules/step_object.h"
#include "world/solution_recorder.h"
#include "world/world.h"

namespace zem {

namespace {

constexpr std::int64_t kQuietAfterAction = 80;  // ms without commands after a throw

constexpr Rect kSurface{0, 0, kSurfaceWidth, kSurfaceHeight};

bool needsWork(const MovingObject& o) { return o.needsDraw != 0 || o.needsErase != 0; }

void drawFrameOf(World& w, const MovingObject& o) {
    w.host->drawFrame(o.kind, sheetRowOf(o), o.frame, o.bounds);
    if (showsStunStars(o)) w.host->drawStunned(o.bounds, o.timer);
}

void startCellStep(MovingObject& p, std::uint8_t direction) {
    p.direction = direction;
    p.savedDirection = direction;
    p.savedSpeed = 0;
    p.speed = 4;
    p.pushed = 1;
}

}  // namespace

bool showsStunStars(const MovingObject& o) {
    // A stunned monster keeps its frame; the stars tell it apart from an
    // active one. It is redrawn at every step of its stun, so the last draw
    // (the countdown at 0) leaves the stars off before it wakes unredrawn.
    return o.state == 1 && o.timer > 0;
}

int sheetRowOf(const MovingObject& o) {
    // Rows 1..4 by picture row while active or stunned, row 5 while dying.
    return o.state <= 1 ? o.pictureRow + 1 : 5;
}

void eraseObject(World& w, int index) {
    const MovingObject& o = w.objects[index];
    if (needsWork(o)) w.host->eraseArea(o.drawnBounds);
}

void drawObject(World& w, int index) {
    const MovingObject& o = w.objects[index];
    if (o.needsDraw != 0 && o.ruleClass != kClassExplosion) drawFrameOf(w, o);
}

void drawExplosion(World& w, int index) {
    const MovingObject& o = w.objects[index];
    if (o.needsDraw != 0 && o.ruleClass == kClassExplosion) drawFrameOf(w, o);
}

void flushObject(World& w, int index) {
    MovingObject& o = w.objects[index];
    if (!needsWork(o)) return;
    o.dirtyBounds = unionRect(o.drawnBounds, o.bounds);
    // An explosion on a border cell reaches 12 pixels past the surface.
    if (o.ruleClass == kClassExplosion) o.dirtyBounds = intersectRect(o.dirtyBounds, kSurface);
    o.drawnBounds = o.bounds;
    if (o.needsDraw != 0) {
        o.drawnRow = static_cast<std::uint8_t>(sheetRowOf(o));
        o.drawnFrame = o.frame;
    }
    o.needsDraw = 0;
    o.needsErase = 0;
    w.host->presentArea(o.dirtyBounds);
}

void drawWholeRoom(World& w) {
    updateStatusLine(w);
    w.host->composeAll();
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        if (!w.objects[i].isRemoved()) markForRedrawAs(w.objects, i, w.objects[i].savedDirection);
    }
    for (int i = w.objects.objectCount; i >= 1; --i) drawObject(w, i);
    w.host->presentAll();
    for (int i = w.objects.objectCount; i >= 1; --i) flushObject(w, i);
}

std::int32_t runRoomStep(World& w, StepInput& input) {
    for (int i = 1; i <= w.objects.objectCount; ++i) stepObject(w, i);
    // All erasing before any drawing, so no object wipes a neighbour drawn
    // in this step; drawn from the end, so lower classes cover higher ones.
    for (int i = w.objects.objectCount; i >= 1; --i) eraseObject(w, i);
    for (int i = w.objects.objectCount; i >= 1; --i) drawObject(w, i);
    for (int i = w.objects.objectCount; i >= 1; --i) drawExplosion(w, i);
    for (int i = 1; i <= w.objects.objectCount; ++i) flushObject(w, i);
    for (int i = 1; i <= w.objects.objectCount; ++i) endPush(w, i);
    // The step's sound goes out with its pixels; one cut within the step
    // never starts.
    w.host->startRequestedSounds();
    input.waitForStep();
    input.readInput();
    if (w.game.stopRoom) return 0;
    const std::int32_t command = handleStepCommand(w, input);
    w.host->startRequestedSounds();  // a throw's
    return command;
}

std::int32_t handleStepCommand(World& w, StepInput& input) {
    GameState& g = w.game;
    if (g.heldKey > 0) {
        g.stepCommand = g.heldKey;
    } else if (g.mouseControl) {
        g.stepCommand = input.mouseDirection();
    }
    const MovingObject& p = w.objects[w.objects.playerIndex()];
    const bool atRest = p.atCellBoundary();
    // A key held on from the last step is not stored between cells; a new one is.
    if (g.heldKey == g.previousKey && !atRest) g.stepCommand = 0;
    if (input.nowMs() < g.lastActionTime + kQuietAfterAction) g.stepCommand = 0;
    if (atRest) g.stepCommand = filterStep(w, g.stepCommand);
    // The recorder may have ended the room (too many steps) or the player
    // may be dying; the command then waits for a later step.
    if (g.stepCommand == 0 || !atRest || p.state != 0) return 0;
    const std::int32_t command = g.stepCommand;
    const bool known = carryOutCommand(w, input, command);
    g.stepCommand = 0;
    return known ? command : 0;
}

bool carryOutCommand(World& w, StepInput& input, std::int32_t command) {
    GameState& g = w.game;
    MovingObject& p = w.objects[w.objects.playerIndex()];
    switch (command) {
        case 'H': startCellStep(p, kLeft); break;
        case 'J': startCellStep(p, kDown); break;
        case 'K': startCellStep(p, kUp); break;
        case 'L': startCellStep(p, kRight); break;
        case ' ':
            throwCarriedItem(w, p.column, p.row, p.direction);
            g.lastActionTime = input.nowMs();
            break;
        case 'Q':  // the game ends
        case 'p': case 'q': case 'r': case 's': case 't':  // speeds F1..F5
            input.commandKey(command);
            break;
        default: return false;  // the end-of-replay code and unknown bytes do nothing
    }
    return true;
}

}  // namespace zem
