// Setting up tiny rooms for the rule tests.
#include "tests/support/room_fixture.h"

#include <stdexcept>

#include "playfield/kinds.h"
#include "playfield/object_table.h"

namespace zem::test {

namespace {

// Static cell code or object kind + 99 of a grid character; 0 empty.
int codeOf(char ch) {
    if (ch >= '1' && ch <= '9') return ch - '0';
    if (ch == 'A') return 10;
    if (ch == 'C') return 11;
    if (ch == 'D') return 12;
    if (ch >= 'e' && ch <= 'z') return 13 + (ch - 'e');
    if (ch >= 'a' && ch <= 'd') return 35 + (ch - 'a');
    if (ch >= 'E' && ch <= 'I') return 39 + (ch - 'E');
    switch (ch) {
        case '#': return 44;
        case '$': return 45;
        case '!': return 46;
        case '%': return 47;
        case 'S': return 100;
        case 'R': return 101;
        case 'L': return 102;
        case 'B': return 103;
        case 'P': case 'Q': return 104;
        case 'V': return 105;
        case 'Z': return 106;
        case '@': return 107;
        case 'U': return 108;
        case 'W': return 109;
        case 'Y': return 110;
        case 'J': return 111;
        case 'X': return 113;
        case 'T': return 114;
        default: return 0;
    }
}

void addObject(World& w, int kind, int column, int row) {
    const KindInfo& k = w.kinds[static_cast<std::size_t>(kind)];
    MovingObject o;
    o.direction = k.initialDirection;
    o.savedDirection = (k.ruleClass >= kClassIron && k.ruleClass <= kClassBigRock) ? static_cast<std::uint8_t>(kRight) : k.initialDirection;
    o.ruleClass = k.ruleClass;
    o.speed = k.speed;
    o.frameCount = k.frameCount;
    o.kind = kind;
    const int x = kCellSize * (column - 1);
    const int y = kCellSize * (row - 1);
    o.bounds = Rect{x, y, x + k.width, y + k.height};
    o.drawnBounds = Rect{x, y, x, y};
    o.priorDrawnBounds = o.drawnBounds;
    o.column = column;
    o.row = row;
    o.needsDraw = 1;
    ObjectTable& t = w.objects;
    if (t.objectCount >= kMaxObjects) throw std::runtime_error("Too many moving objects");
    int at = t.objectCount + 1;
    for (int i = 1; i <= t.objectCount; ++i) {
        if (t[i].ruleClass > o.ruleClass) {
            at = i;
            break;
        }
    }
    for (int i = t.objectCount; i >= at; --i) t.objects[static_cast<std::size_t>(i)] = t[i];
    t.objectCount += 1;
    t[at] = o;
}

}  // namespace

std::vector<std::string> RecordingHost::sounds() const {
    std::vector<std::string> out;
    for (const HostEvent& e : events) {
        if (e.what == "play" || e.what == "soft" || e.what == "step") out.push_back(e.what + " " + std::to_string(e.n));
    }
    return out;
}

int Room::find(int kind, int nth) const {
    for (int i = 1; i <= world->objects.objectCount; ++i) {
        if (world->objects[i].kind == kind && --nth == 0) return i;
    }
    return 0;
}

Room makeRoom(std::initializer_list<std::string_view> rows) {
    Room room;
    World& w = room.w();
    w.host = room.host.get();
    w.field.reset();
    int r = 1;
    for (std::string_view line : rows) {
        for (int c = 1; c <= static_cast<int>(line.size()) && c <= kRoomColumns; ++c) {
            const int code = codeOf(line[static_cast<std::size_t>(c - 1)]);
            if (code >= 100) {
                addObject(w, code - 99, c, r);
            } else if (code > 0) {
                if (code < 44) w.field.at(c, r) = kStaticBase + code;
                if (code == 10) {
                    w.rules.targetLeft = kCellSize * (c - 1);
                    w.rules.targetTop = kCellSize * (r - 1);
                }
            }
        }
        ++r;
    }
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        const int size = footprintSize(o.ruleClass);
        for (int dc = 0; dc < size; ++dc) {
            for (int dr = 0; dr < size; ++dr) w.field.at(o.column + dc, o.row + dr) = i;
        }
    }
    w.rules.randomSeed = 1;
    w.game.lastActionTime = -1000;
    // Drawn once, as a room is before its first step.
    drawWholeRoom(w);
    room.host->clear();
    return room;
}

std::string runSteps(Room& room, int n, StepInput* input) {
    ScriptedInput none(room.w());
    StepInput& in = input != nullptr ? *input : none;
    std::string commands;
    for (int i = 0; i < n; ++i) {
        const std::int32_t c = runRoomStep(room.w(), in);
        if (c != 0) commands += static_cast<char>(c);
    }
    return commands;
}

void command(Room& room, char key) {
    ScriptedInput none(room.w());
    carryOutCommand(room.w(), none, key);
}

}  // namespace zem::test
