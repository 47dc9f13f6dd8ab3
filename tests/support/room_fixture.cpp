// Setting up tiny rooms for the rule tests.
#include "tests/support/room_fixture.h"


#include "playfield/kinds.h"
#include "playfield/object_table.h"
#include "playfield/room_record.h"
#include "world/room_setup.h"

namespace zem::test {

// Builds a small world from rows of characters and drives it step by step while a host records
// what the rules ask for. makeRoom joins the two and returns them with empty event and drawing
// logs, so what a test reads there comes from its own steps. runSteps and command then act on that
// world, and sounds and find read results back.
std::vector<std::string> RecordingHost::sounds() const {
    std::vector<std::string> out;
    for (const HostEvent& e : events) {
        if (e.what == "play" || e.what == "soft" || e.what == "step") out.push_back(e.what + " " + std::to_string(e.n));
    }
    return out;
}

int Room::find(int kind, int nth) const {
    for (int i = 1; i <= world->objects.objectCount; ++i) {
        // nth drops only on a kind match: for kinds 5, 3, 5, find(5, 2) passes index 1 and returns
        // 3.
        if (world->objects[i].kind == kind && --nth == 0) return i;
    }
    return 0;
}

Room makeRoom(std::initializer_list<std::string_view> rows) {
    Room room;
    World& w = room.w();
    w.host = room.host.get();
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) data.setGridChar(c, r, '.');
    }
    int r = 1;
    for (std::string_view line : rows) {
        for (int c = 1; c <= static_cast<int>(line.size()) && c <= kRoomColumns; ++c) {
            data.setGridChar(c, r, static_cast<std::uint8_t>(line[static_cast<std::size_t>(c - 1)]));
        }
        ++r;
    }
    storeRoomCheck(data);
    setUpRoom(w, data);
    w.rules.randomSeed = 1;
    w.game.lastActionTime = -1000;
    // Drawn once, as a room is before its first step.
    drawWholeRoom(w);
    room.host->clear();
    return room;
}

std::string runSteps(Room& room, int n, StepInput* input) {
    // Made anew on each call, so its clock restarts at 1000; pass an input to keep clock and key
    // script across calls.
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
