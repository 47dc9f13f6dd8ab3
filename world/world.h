// Everything one game's rules and loops work on, in one place, passed
// explicitly: tests build a fresh one, the restart point copies parts of it.
#pragma once

#include <array>
#include <cstdint>

#include "playfield/kinds.h"
#include "playfield/object_table.h"
#include "playfield/playfield.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"
#include "world/game_state.h"
#include "world/room_host.h"

namespace zem {

// Values that belong to the rules themselves.
// Laid out with no implicit padding: the solver keeps it as words.
struct RulesState {
    std::uint32_t randomSeed = 0;  // the only source of chance in play
    std::int32_t targetLeft = 0;   // pixel edges of the target cell
    std::int32_t targetTop = 0;
    std::int32_t footstepCounter = 0;  // cycles 0..3; never reset by a room
    bool justLanded = false;           // set by the landing test of the last move
    std::array<std::uint8_t, 3> unused{};
    friend bool operator==(const RulesState&, const RulesState&) = default;
};
static_assert(sizeof(RulesState) == 20, "RulesState has no implicit padding");

struct World {
    GameState game;
    Playfield field;
    ObjectTable objects;
    KindTable kinds = kindTable();
    RulesState rules;
    SolutionRecorder recorder;
    RestartPoint restartPoint;
    RoomHost* host = &silentHost();  // never null

    static RoomHost& silentHost() {
        static RoomHost none;
        return none;
    }
};

}  // namespace zem
