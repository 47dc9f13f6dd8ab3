// Saving into and loading from the saved-game slots.
#include "solutions/saved_games.h"

#include <algorithm>

namespace zem {

namespace {

// Moves a game between the running state and a slot. Saving and loading both ask the host for a
// slot number, turn it into a pointer through slotAt, test it again with slotSelectable and only
// then copy and send a command. A cancelled dialog gives 0, which slotAt turns into null, so
// nothing changes.
SavedGameSlot* slotAt(SavedGameSlots& savedGames, int n) {
    if (n < 1 || n > kSlotCount) {
        return nullptr;
    }
    return &savedGames[static_cast<std::size_t>(n - 1)];
}

std::uint16_t low16(std::int32_t v) {
    // Negative values wrap as well: 65537 gives 1 and -1 gives 65535.
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFFu);
}

}  // namespace

bool slotSelectable(const SavedGameSlot& slot, bool saveMode) {
    return saveMode == slot.empty();
}

bool saveGame(SavedGameSlots& savedGames, const GameState& game, SavedGameHost& host) {
    if (low16(game.score) == 0) {
        std::string text = "A game with score " + std::to_string(game.score) + " cannot be saved.";
        // A score of 65536 is refused too, but the hint would not fit it.
        if (game.score == 0) {
            text += " Score some points first.";
        }
        host.warn("Save Game", text);
        return false;
    }
    SavedGameSlot* slot = slotAt(savedGames, host.chooseSlot(true, savedGames));
    if (slot == nullptr || !slotSelectable(*slot, true)) {
        return false;
    }
    slot->completedRooms = game.completedRooms;
    slot->score = low16(game.score);
    slot->roomNumber = low16(game.roomNumber);
    slot->reserved = 0;
    host.dispatchCommand(0, kOutcomeSaveGame);
    return true;
}

bool loadGame(SavedGameSlots& savedGames, GameState& game, SavedGameHost& host) {
    SavedGameSlot* slot = slotAt(savedGames, host.chooseSlot(false, savedGames));
    if (slot == nullptr || !slotSelectable(*slot, false)) {
        return false;
    }
    game.completedRooms = slot->completedRooms;
    slot->completedRooms.fill(0);
    game.score = slot->score;
    // Score 0 marks the slot empty, so it is cleared only after the game has taken the value.
    slot->score = 0;
    // Rooms count from 1; a slot with room 0 would index before the first.
    game.roomNumber = std::max<std::int32_t>(slot->roomNumber, 1);
    slot->roomNumber = 1;
    slot->reserved = 0;
    // The restart point holds the field and objects from before the load, which must not be put
    // back over the loaded game.
    host.dropRestartPoint();
    host.dispatchCommand(0, kOutcomeLoadGame);
    return true;
}

}  // namespace zem
