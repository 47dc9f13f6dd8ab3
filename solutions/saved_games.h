// Putting a game aside in one of the four slots and taking it up again.
// A slot is used once: saving goes only into an empty slot, loading empties it.
#pragma once

#include <string>

#include "solutions/saved_game_slot.h"
#include "world/game_state.h"

namespace zem {

// What saving and loading ask of the rest of the game.
class SavedGameHost {
public:
    virtual ~SavedGameHost() = default;
    // Shows the slot dialog in save or load mode; returns the slot 1..4
    // chosen, 0 for Cancel or the close box.
    virtual int chooseSlot(bool saveMode, const SavedGameSlots& savedGames) = 0;
    virtual void warn(const std::string& caption, const std::string& text) = 0;
    virtual void dropRestartPoint() = 0;
    virtual void dispatchCommand(int kind, int code) = 0;
};

// The slot dialog's button for a slot: in save mode the empty slots, in
// load mode the occupied ones.
bool slotSelectable(const SavedGameSlot& slot, bool saveMode);

// Game > Save ...: stores the game in the chosen slot and ends the session
// (SaveGame). A game whose score's low 16 bits are 0 would leave the slot
// looking empty and the game lost, so it is refused with a warning before
// the dialog shows. Returns true when the game was saved.
bool saveGame(SavedGameSlots& savedGames, const GameState& game, SavedGameHost& host);

// Game > Open ...: takes the chosen slot into the game, empties it, drops the
// restart point and goes on in the same game (LoadGame). Returns true when a
// game was loaded.
bool loadGame(SavedGameSlots& savedGames, GameState& game, SavedGameHost& host);

}  // namespace zem
