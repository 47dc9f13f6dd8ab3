// Any text as room sources: parsing never crashes, and whatever parses
// formats back to text that parses to the same rooms.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "playfield/room_source.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<zem::RoomSource> rooms;
    std::string message;
    if (!zem::parseRoomSources(text, "fuzz.room", rooms, message)) {
        if (message.empty()) std::abort();  // an error always says what is wrong
        return 0;
    }
    for (const zem::RoomSource& room : rooms) {
        const std::string again = zem::formatRoomSource(room);
        std::vector<zem::RoomSource> reread;
        if (!zem::parseRoomSources(again, "again.room", reread, message) || reread.size() != 1) std::abort();
        if (reread[0].name != room.name || reread[0].data.bytes != room.data.bytes ||
            reread[0].steps != room.steps) {
            std::abort();
        }
        zem::RoomRecord record;
        if (zem::makeRoomRecord(room, record, message)) {
            std::vector<std::string> notes;
            const zem::RoomSource shown = zem::roomSourceFromRecord(record, notes);
            if (shown.data.bytes != room.data.bytes) std::abort();
        }
    }
    return 0;
}
