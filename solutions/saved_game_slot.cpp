// Byte layout of a saved-game slot.
#include "solutions/saved_game_slot.h"

#include <algorithm>

#include "base/little_endian.h"

namespace zem {

// Encoding and decoding mirror each other field by field, so an offset changed in one must change
// in the other; neither checks that the buffer holds 206 bytes.
void encodeSlot(const SavedGameSlot& slot, std::uint8_t* out) {
    std::copy(slot.completedRooms.begin(), slot.completedRooms.end(), out);
    writeLe16(out + 200, slot.score);
    writeLe16(out + 202, slot.roomNumber);
    writeLe16(out + 204, slot.reserved);
}

SavedGameSlot decodeSlot(const std::uint8_t* in) {
    SavedGameSlot slot;
    std::copy(in, in + kMaxRooms, slot.completedRooms.begin());
    // Low byte first: 44 at 200 and 1 at 201 give 300.
    slot.score = readLe16(in + 200);
    slot.roomNumber = readLe16(in + 202);
    slot.reserved = readLe16(in + 204);
    return slot;
}

}  // namespace zem
