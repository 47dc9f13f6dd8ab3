// The single entry through which commands reach the loops: room commands
// (kind 0, the RoomOutcome codes) and the solution commands (kind 2: 5 Show
// Solution, 6 Record Solution), with the boxes and menu states that go with
// the solution recorder.
#pragma once

#include "shell/game_services.h"
#include "shell/platform.h"
#include "shell/room_commands.h"
#include "world/world.h"

namespace zem {

class Dispatcher final : private SolutionCommands {
public:
    Dispatcher(World& world, Platform& platform, GameServices& services);

    // Only sets flags and fields and returns at once (the solution commands
    // may show a box first).
    void dispatchCommand(int kind, int code);

    // startReplay, with the warning box when the room has no solution.
    bool startReplayOrWarn();
    // Ends a recording: asks whether to store it, stores it on Yes, and gives
    // the menu items back. A recording ended before the room was solved is
    // most likely partial: then No is the answer Enter gives.
    void finishRecording(bool solved);
    // The room was just solved; true when it was recorded or replayed, and
    // so is not credited.
    bool endOfRoomSolved();
    // The room phase whose items (RoomPhase) the room loop has on now: a
    // recording that ends gives back only those of them.
    void setRoomPhase(RoomPhase phase) { roomPhase_ = phase; }

private:
    void showSolution(GameState& game) override;
    void recordSolution(GameState& game) override;
    void enableRecordingLockedItems(bool on);

    World& world_;
    Platform& platform_;
    GameServices& services_;
    RoomPhase roomPhase_ = RoomPhase::Any;
};

}  // namespace zem
