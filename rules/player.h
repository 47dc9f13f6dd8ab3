// The Zembrilote: walking, pushing, picking up and throwing.
#pragma once

#include <cstdint>

namespace zem {

struct World;

// The player's step while it is active; true when blocked.
bool stepPlayer(World& w, int index);

// The player deals with the object that stopped it; true when blocked.
bool playerPush(World& w, int player, std::int32_t blocker);

// Puts a spade or bomb on the carried stack (nothing when 10 are carried).
void pickUp(World& w, int index);

// Puts the top carried item in front of the player and sends it off.
void throwCarriedItem(World& w, int column, int row, std::uint8_t direction);

}  // namespace zem
