// The room loop's rewind: Backspace held runs the room back one step per
// step time, Rewind from the menu takes back a second at once; when play
// goes on from the earlier state it costs what an abort costs.
#include "shell/room_loop.h"

#include <algorithm>

#include "shell/room_commands.h"

namespace zem {

int RoomLoop::stepsPerSecond(std::int32_t stepDelay) {
    return stepDelay <= 0 ? 1000 : std::max(1, (1000 + stepDelay / 2) / stepDelay);
}

void RoomLoop::rewindRoom() {
    GameState& game = world_.game;
    clearHint();  // the room is drawn as it was; the marks were for here
    // The speed is the player's setting, not part of what is taken back.
    const std::int32_t speed = game.stepDelay;
    int gone = 0;
    const auto back = [&](int steps) {
        gone += services_.rewind(steps);
        game.stepDelay = speed;
    };
    do {
        if (game.rewindRequests > 0) {
            back(game.rewindRequests * stepsPerSecond(speed));
            game.rewindRequests = 0;
        } else {
            back(1);
        }
        // Held, it goes on at the pace of play; the pump keeps the key
        // state and the menu alive meanwhile.
        waitForStep();
        if (platform_.pumpOneMessage()) platform_.processMessages();
        if (game.stopRoom) return;  // a command ends the room; only its own cost counts
    } while (platform_.keyDown(vk::kBack) || game.rewindRequests > 0);
    if (gone == 0) return;  // already at the start: nothing was taken back
    chargeRoomPenalty(game);
    // Keys held now are taken afresh, as if just pressed.
    game.heldKey = 0;
    game.previousKey = 0;
    game.stepCommand = 0;
    services_.rewindResumed();
}

}  // namespace zem
