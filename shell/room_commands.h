// The game-state side of room commands: the dispatcher, the choice of the
// next room, and what a finished attempt credits or costs.
#pragma once

#include <cstdint>

#include "world/game_state.h"

namespace zem {

// The solution commands (kind 2) belong to the solution recorder, which
// handles them through this; kind 0 needs nothing but the game state.
class SolutionCommands {
public:
    virtual ~SolutionCommands() = default;
    virtual void showSolution(GameState& game) = 0;    // code 5
    virtual void recordSolution(GameState& game) = 0;  // code 6
};

inline constexpr int kRoomCommand = 0;
inline constexpr int kSolutionCommand = 2;

// Only sets fields and returns at once. Kind 0: outcome := code, and the
// flags that end the waits and the room; kind 2 goes to solutions (when
// given); any other kind does nothing.
void dispatchCommand(GameState& game, int kind, std::int32_t code, SolutionCommands* solutions = nullptr);

// Sets roomNumber to the room to play next: the current one if not
// completed, else the next one not completed after it, wrapping round; or
// roomCount + 1 when every room is completed.
void chooseNextRoom(GameState& game, int roomCount);

// A solved room (not recorded or replayed): the attempt's room completed,
// bonus and room points added to the score, roomNumber moved on unless a
// command has already moved it.
void creditSolvedRoom(GameState& game);

// An aborted or lost room costs 50 points, never taking the score below 0.
void chargeRoomPenalty(GameState& game);

// The end of an attempt that had begun: credit when solved and creditAllowed
// (the recorder's endOfRoomSolved said false), then the penalty when aborted.
void settleRoomAttempt(GameState& game, bool creditAllowed);

}  // namespace zem
