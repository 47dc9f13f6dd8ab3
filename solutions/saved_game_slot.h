// One saved-game slot: what the session loop needs to go on between rooms
// (completed rooms, score, next room), in the 206-byte layout the top-score
// file keeps four of.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "world/game_state.h"

namespace zem {

inline constexpr int kSlotCount = 4;
inline constexpr std::size_t kSlotBytes = 206;

struct SavedGameSlot {
    std::array<std::uint8_t, kMaxRooms> completedRooms{};  // byte n-1 nonzero: room n done
    std::uint16_t score = 0;       // low 16 bits of the game's score; 0 = empty slot
    std::uint16_t roomNumber = 0;  // low 16 bits of the room to play next
    std::uint16_t reserved = 0;

    // The score alone decides: a slot saved with score 0 (mod 65536) is free.
    bool empty() const { return score == 0; }
};

using SavedGameSlots = std::array<SavedGameSlot, kSlotCount>;

// Little-endian, completedRooms at 0, score at 200, roomNumber at 202,
// reserved at 204.
void encodeSlot(const SavedGameSlot& slot, std::uint8_t* out);
SavedGameSlot decodeSlot(const std::uint8_t* in);

}  // namespace zem
