// Building room sources into records; see room_source_file.h.
#include "playfield/room_source_file.h"

#include "playfield/room_source.h"
#include "base/text_file.h"

namespace zem {

// Builds records from source text by parsing all rooms and then packing each, with loadRoomSource
// reading the file first; the first failure ends the work with its message and leaves the caller's
// records as they were.
bool isRoomSourceName(std::string_view path) { return path.size() > 5 && path.ends_with(".room"); }

bool buildRoomRecords(std::string_view text, std::string_view fileName, std::vector<RoomRecord>& records,
                      std::string& message) {
    std::vector<RoomSource> rooms;
    if (!parseRoomSources(text, fileName, rooms, message)) return false;
    std::vector<RoomRecord> built(rooms.size());
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        if (!makeRoomRecord(rooms[i], built[i], message)) {
            // makeRoomRecord gives no place in its message, so the line of the room's first key is
            // put in front.
            message = std::string(fileName) + ":" + std::to_string(rooms[i].line) + ": " + message;
            return false;
        }
    }
    // Added only after every room is built, and behind records already there; loadRoomSource
    // replaces them instead.
    records.insert(records.end(), built.begin(), built.end());
    return true;
}

bool loadRoomSource(const std::string& path, std::vector<RoomRecord>& records, std::string& message) {
    std::string text;
    if (!readTextFile(path, text, message)) return false;
    std::vector<RoomRecord> built;
    if (!buildRoomRecords(text, path, built, message)) return false;
    records = std::move(built);
    return true;
}

std::string roomSourceWriteRefusal(const std::string& path) {
    return "These rooms come from the room source " + path + ", which is edited as text.";
}

}  // namespace zem
