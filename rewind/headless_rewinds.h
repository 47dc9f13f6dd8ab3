// Rewinds in a headless play: after a given step the room goes back to the
// state after an earlier one and plays on. The room tool's --rewind and the
// tests that hold a rewound play to one without rewinds use this. The room
// is drawn again after each rewind, as the game draws it.
#pragma once

#include <vector>

#include "playfield/room_record.h"
#include "rewind/rewind_history.h"
#include "rules/headless_player.h"

namespace zem {

struct HeadlessRewind {
    int after = 0;  // the step after which the room goes back
    int to = 0;     // the step it goes back to (below after)
};

// Sets options.afterStep so that the play makes these rewinds in order. A
// rewind whose step comes again after an earlier rewind is made then; one
// reaching back past what the history's rings hold is not made at all.
void addHeadlessRewinds(HeadlessOptions& options, std::vector<HeadlessRewind> rewinds, const RoomData& room,
                        RewindLimits limits = {});

}  // namespace zem
