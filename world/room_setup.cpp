// Room set-up: static cells first, objects in rule-class order, then the
// objects' footprints over the grid (later objects win where they overlap).
#include "world/room_setup.h"

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "base/fatal_error.h"

namespace zem {

// Builds a room's starting state from its RoomData. setUpRoom clears the field, objects and
// target, then walks the grid once, passing each occupied cell to mkStone or createObject.
// insertObject keeps the table sorted by rule class and may shift entries, so an index is final
// only after the last insert; that is why footprints, which store indices, are written in a second
// pass. drawSetUpBackground and setUpStaticValue work out the static picture and cell values
// without a World.
void insertObject(ObjectTable& table, const MovingObject& object) {
    if (table.objectCount >= kMaxObjects) fatalError("Too many moving objects");
    int at = table.objectCount + 1;
    for (int i = 1; i <= table.objectCount; ++i) {
        // Strictly greater, so objects of equal class keep the order they were added: 2 inserted
        // into 1, 2, 3 goes to slot 3.
        if (table[i].ruleClass > object.ruleClass) {
            at = i;
            break;
        }
    }
    // Copies from the end down, so no entry is overwritten before it has moved.
    for (int i = table.objectCount; i >= at; --i) table[i + 1] = table[i];
    table[at] = object;
    ++table.objectCount;
}

void createObject(World& world, int kind, int column, int row) {
    const KindInfo& info = world.kinds[static_cast<std::size_t>(kind)];
    const std::int32_t x = kCellSize * (column - 1);
    const std::int32_t y = kCellSize * (row - 1);
    MovingObject o{};
    o.direction = info.initialDirection;
    o.savedDirection =
        settles(info.ruleClass) ? std::uint8_t{kRight} : info.initialDirection;
    o.ruleClass = info.ruleClass;
    o.speed = info.speed;
    o.frameCount = info.frameCount;
    o.kind = info.kind;
    o.state = 0;
    o.frame = 1;
    o.timer = 0;
    o.wanderSteps = 0;
    o.bounds = Rect{x, y, x + info.width, y + info.height};
    // Zero width and height: no frame of the object has been drawn yet.
    o.drawnBounds = Rect{x, y, x, y};
    o.priorDrawnBounds = o.drawnBounds;
    o.column = column;
    o.row = row;
    o.needsDraw = 1;
    insertObject(world.objects, o);
}

void mkStone(World& world, int code, int column, int row) {
    if (code > kLastStaticCode) fatalError("programming errror in mkStone");
    // Decorations are drawn but leave the cell's value alone. kStaticBase marks a static cell in a
    // grid that also holds object indices.
    if (code < kFirstDecorationCode) world.field.at(column, row) = kStaticBase + code;
    world.host->drawStone(code, column, row);
    // If a room has several targets, the last one placed counts.
    if (code == kTargetCode) {
        world.rules.targetLeft = kCellSize * (column - 1);
        world.rules.targetTop = kCellSize * (row - 1);
    }
}

void drawSetUpBackground(RoomHost& host, const RoomData& data) {
    host.drawBackground(data.pattern());
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            // Object cells are skipped, and so is a code above kLastStaticCode, where mkStone
            // would stop the program.
            const int code = cellCodeOf(data.gridChar(c, r));
            if (code > 0 && code < kFirstObjectCode && code <= kLastStaticCode) host.drawStone(code, c, r);
        }
    }
}

std::int32_t setUpStaticValue(const RoomData& data, int column, int row) {
    const int code = cellCodeOf(data.gridChar(column, row));
    // The value mkStone would store; 0 for empty, decoration and object cells.
    return code > 0 && code < kFirstDecorationCode ? kStaticBase + code : 0;
}

void setUpRoom(World& world, const RoomData& data) {
    world.host->drawBackground(data.pattern());
    if (!roomCheckMatches(data)) fatalError("the file rooms.sav is corrupt");
    world.game.bonus = data.bonus();
    world.field.reset();
    world.objects.objectCount = 0;
    world.rules.targetLeft = kNoTarget;
    world.rules.targetTop = kNoTarget;

    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const int code = cellCodeOf(data.gridChar(c, r));
            if (code >= kFirstObjectCode) {
                // The first object code gives kind 1.
                const int kind = code - (kFirstObjectCode - 1);
                if (footprintFits(kind, c, r)) createObject(world, kind, c, r);
            } else if (code > 0) {
                mkStone(world, code, c, r);
            }
        }
    }

    for (int i = 1; i <= world.objects.objectCount; ++i) {
        const MovingObject& o = world.objects[i];
        const int size = footprintSize(o.ruleClass);
        // A size of 2 at column 5, row 3 fills columns 5 and 6 of rows 3 and 4.
        for (int dc = 0; dc < size; ++dc)
            for (int dr = 0; dr < size; ++dr) world.field.at(o.column + dc, o.row + dr) = i;
    }

    const int player = world.objects.playerIndex();
    // Index 0 means no player and is tested first, so slot 0 is never read.
    if (player == 0 || world.objects[player].kind != kHopman) {
        fatalError("There should be one Zembrilote in a room");
    }
}

}  // namespace zem
