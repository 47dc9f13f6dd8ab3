// Byte layout of a saved-game slot.
#include "solutions/saved_game_slot.h"

#include <algorithm>

namespace zem {

namespace {

void putWord(std::uint8_t* out, std::uint16_t v) {
    out[0] = static_cast<std::uint8_t>(v & 0xFF);
    out[1] = static_cast<std::uint8_t>(v >> 8);
}

std::uint16_t getWord(const std::uint8_t* in) {
    return static_cast<std::uint16_t>(in[0] | (in[1] << 8));
}

}  // namespace

void encodeSlot(const SavedGameSlot& slot, std::uint8_t* out) {
    std::copy(slot.completedRooms.begin(), slot.completedRooms.end(), out);
    putWord(out + 200, slot.score);
    putWord(out + 202, slot.roomNumber);
    putWord(out + 204, slot.reserved);
}

SavedGameSlot decodeSlot(const std::uint8_t* in) {
    SavedGameSlot slot;
    std::copy(in, in + kMaxRooms, slot.completedRooms.begin());
    slot.score = getWord(in + 200);
    slot.roomNumber = getWord(in + 202);
    slot.reserved = getWord(in + 204);
    return slot;
}

}  // namespace zem
