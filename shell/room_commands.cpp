// Room commands, the next-room choice and crediting, on the game state only.
#include "shell/room_commands.h"

namespace zem {

namespace {

bool isCompleted(const GameState& game, int room) {
    return room >= 1 && room <= kMaxRooms && game.completedRooms[static_cast<std::size_t>(room - 1)] != 0;
}

}  // namespace

void dispatchCommand(GameState& game, int kind, std::int32_t code, SolutionCommands* solutions) {
    if (kind == kSolutionCommand) {
        if (!solutions) return;
        if (code == 5) solutions->showSolution(game);
        if (code == 6) solutions->recordSolution(game);
        return;
    }
    if (kind != kRoomCommand) return;
    game.outcome = code;
    switch (code) {
        case kOutcomeNewGame:
        case kOutcomeOpenRoomFile:
        case kOutcomeBeginAt:
        case kOutcomeAbort:
            game.roomAborted = true;
            break;
        case kOutcomeNextRoom:
            game.roomNumber += 1;
            game.roomAborted = true;
            break;
        default:
            break;
    }
    switch (code) {
        case kOutcomeNewGame:
        case kOutcomeOpenRoomFile:
        case kOutcomeBeginAt:
        case kOutcomeNextRoom:
        case kOutcomeLoadGame:
        case kOutcomeSaveGame:
        case kOutcomeAbort:
        case kOutcomeQuit:
            game.stopRoom = true;
            game.stopWaiting = true;
            break;
        default:
            break;
    }
}

void chooseNextRoom(GameState& game, int roomCount) {
    if (game.roomNumber > roomCount || game.roomNumber < 1) game.roomNumber = 1;
    if (!isCompleted(game, game.roomNumber)) return;
    for (int room = game.roomNumber + 1; room <= roomCount; ++room) {
        if (!isCompleted(game, room)) {
            game.roomNumber = room;
            return;
        }
    }
    for (int room = 1; room <= roomCount; ++room) {
        if (!isCompleted(game, room)) {
            game.roomNumber = room;
            return;
        }
    }
    game.roomNumber = roomCount + 1;
}

void creditSolvedRoom(GameState& game) {
    // The room of the attempt; a command in the same step (Next Room, Begin
    // At, a loaded game) may already have moved roomNumber, and has then
    // chosen where to go: the credit must not move it again.
    const int room = game.attemptRoom > 0 ? game.attemptRoom : game.roomNumber;
    if (room >= 1 && room <= kMaxRooms) game.completedRooms[static_cast<std::size_t>(room - 1)] = 1;
    if (game.roomNumber == room) game.roomNumber = room + 1;
    game.roomScore += game.bonus;
    game.score += game.roomScore;
}

void chargeRoomPenalty(GameState& game) {
    game.score = game.score < kRoomPenalty ? 0 : game.score - kRoomPenalty;
}

void settleRoomAttempt(GameState& game, bool creditAllowed) {
    if (game.solved && creditAllowed) creditSolvedRoom(game);
    if (game.roomAborted) chargeRoomPenalty(game);
}

}  // namespace zem
