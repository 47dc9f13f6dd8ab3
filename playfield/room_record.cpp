// Field access of room records and the check value of the room data.
#include "playfield/room_record.h"

#include <algorithm>
#include <cstring>

#include "playfield/check_value.h"
#include "base/latin1.h"
#include "base/little_endian.h"

namespace zem {

// Moves fields between a record's bytes and plain values, and keeps the room data's check value in
// that data's own first four bytes. The check and the words it runs over are big-endian, the
// solution length little-endian. Room data is edited as a copy, so storeRoomCheck has to run on it
// before setRoomData puts it back.
std::uint32_t RoomData::storedCheck() const {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

std::uint32_t computeRoomCheck(const RoomData& data) {
    std::uint32_t v = kCheckStart;
    // Word 2 is bytes 4 and 5: bytes 0 to 3 hold the check itself, so storing it does not change
    // the result.
    for (int i = 2; i <= kRoomDataSize / 2 - 1; ++i) {
        const int word = data.bytes[static_cast<std::size_t>(2 * i)] * 256 + data.bytes[static_cast<std::size_t>(2 * i + 1)];
        // Words enter signed: bytes 0xFF 0xFE make 65534, which is passed as -2.
        v = checkStep(v, static_cast<std::int16_t>(static_cast<std::uint16_t>(word)));
    }
    return v;
}

void storeRoomCheck(RoomData& data) {
    const std::uint32_t v = computeRoomCheck(data);
    data.bytes[0] = static_cast<std::uint8_t>(v >> 24);
    data.bytes[1] = static_cast<std::uint8_t>(v >> 16);
    data.bytes[2] = static_cast<std::uint8_t>(v >> 8);
    data.bytes[3] = static_cast<std::uint8_t>(v);
}

bool roomCheckMatches(const RoomData& data) { return data.storedCheck() == computeRoomCheck(data); }

std::string RoomRecord::name() const { return latin1ToUtf8(nameBytes()); }

bool RoomRecord::setName(std::string_view utf8) {
    std::string latin1;
    // The limit counts Latin-1 bytes, not UTF-8 ones; on failure the record keeps its old name.
    if (!utf8ToLatin1(utf8, latin1) || latin1.size() > static_cast<std::size_t>(kRoomNameMax)) return false;
    bytes[0] = static_cast<std::uint8_t>(latin1.size());
    // Clears the whole field, so a shorter name leaves no tail of the old one.
    std::fill(bytes.begin() + 1, bytes.begin() + 1 + kRoomNameMax, std::uint8_t{0});
    std::memcpy(bytes.data() + 1, latin1.data(), latin1.size());
    return true;
}

RoomData RoomRecord::roomData() const {
    RoomData data;
    std::memcpy(data.bytes.data(), bytes.data() + kRoomDataOffset, kRoomDataSize);
    return data;
}

void RoomRecord::setRoomData(const RoomData& data) {
    std::memcpy(bytes.data() + kRoomDataOffset, data.bytes.data(), kRoomDataSize);
}

std::int16_t RoomRecord::solutionLength() const {
    return static_cast<std::int16_t>(readLe16(bytes.data() + kSolutionLengthOffset));
}

void RoomRecord::setSolutionLength(std::int16_t length) {
    writeLe16(bytes.data() + kSolutionLengthOffset, static_cast<std::uint16_t>(length));
}

}  // namespace zem
