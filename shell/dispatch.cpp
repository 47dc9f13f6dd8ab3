// Room and solution commands; see dispatch.h.
#include "shell/dispatch.h"

#include <string>

#include "shell/menu_items.h"
#include "base/fatal_error.h"

namespace zem {

Dispatcher::Dispatcher(World& world, Platform& platform, GameServices& services)
    : world_(world), platform_(platform), services_(services) {}

void Dispatcher::dispatchCommand(int kind, int code) { zem::dispatchCommand(world_.game, kind, code, this); }

void Dispatcher::showSolution(GameState& game) {
    if (!startReplayOrWarn()) return;
    game.stopWaiting = game.stopRoom = game.roomAborted = true;
}

void Dispatcher::recordSolution(GameState& game) {
    if (platform_.toggleMenuCheck(MenuItem::RecordSolution)) {
        services_.startRecording();
        enableRecordingLockedItems(false);
        game.stopWaiting = game.stopRoom = game.roomAborted = true;
    } else {
        finishRecording(false);  // unchecked: the room is not solved
    }
}

bool Dispatcher::startReplayOrWarn() {
    if (services_.startReplay()) return true;
    platform_.messageBox("Show Solution", "No Solution Available", MessageIcon::Warning);
    return false;
}

void Dispatcher::finishRecording(bool solved) {
    const int steps = services_.recordedSteps();
    const std::string refusal = services_.writeRefusal();
    if (!refusal.empty()) {
        // Nothing to ask: the room file takes no writes. The steps come in
        // the source's own notation, to be copied into the room's text; a
        // solving one stays in memory for Show Solution until the room is
        // read again.
        if (steps > 0) {
            platform_.messageBoxWithDetails(
                "Record Solution",
                refusal + " The solution of " + std::to_string(steps) + " steps " +
                    (solved ? "is kept for this run but not stored." : "was not stored.") +
                    " To keep it, copy its line from the details into the room's source.",
                "solution: " + services_.recordedStepsText(), MessageIcon::Information);
        }
        services_.finishRecording(solved);
        enableRecordingLockedItems(true);
        return;
    }
    const bool save = platform_.askYesNo("Record Solution",
                                         "Do you want to save this solution?\r#steps: " + std::to_string(steps),
                                         solved ? DefaultAnswer::Yes : DefaultAnswer::No);
    const std::string warning = services_.finishRecording(save);
    enableRecordingLockedItems(true);
    if (!warning.empty()) platform_.messageBox("Record Solution", warning, MessageIcon::Warning);
}

bool Dispatcher::endOfRoomSolved() {
    if (services_.isRecording()) {
        finishRecording(true);
        if (platform_.toggleMenuCheck(MenuItem::RecordSolution)) {
            fatalError("programming error mouse mark record");
        }
        return true;
    }
    if (services_.isReplaying()) {
        services_.stopReplay();
        return true;
    }
    return false;
}

void Dispatcher::enableRecordingLockedItems(bool on) {
    // What a running recording locks: everything that would leave the room
    // or the game. Save comes back only while the room still waits.
    for (const MenuItemRow& row : kMenuItems) {
        if (!(row.groups & kLockedWhileRecording)) continue;
        const bool inPhase = row.phase == RoomPhase::Any || row.phase == roomPhase_;
        if (!on || inPhase) platform_.enableMenuItem(row.id, on);
    }
}

}  // namespace zem
