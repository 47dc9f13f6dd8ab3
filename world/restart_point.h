// The restart point: the whole play state of a room as it was when the
// attempt started or play last resumed, put back when the room is played
// again. It carries the recorder's position and the random seed, so a
// recording or replay goes on from there.
#pragma once

#include <array>
#include <cstdint>

#include "playfield/object_table.h"
#include "playfield/playfield.h"
#include "world/game_state.h"

namespace zem {

struct World;

struct RestartPoint {
    bool valid = false;
    ObjectTable objects;
    RoomPlay room;
    Playfield field;
    std::int32_t stepPosition = 1;
    std::uint32_t randomSeed = 0;
};

void takeRestartPoint(World& w);

// Puts the restart point back (and redraws the destructible wall cells it
// holds); false when there was none. Without one, a running recording
// starts again from step 1 with randomSeed 1.
bool restoreRestartPoint(World& w);

void dropRestartPoint(World& w);

}  // namespace zem
