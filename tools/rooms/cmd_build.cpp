// build SOURCE... -o FILE: room sources to a room file, rooms in the order
// given. Nothing is written unless every source is sound.
#include <string>
#include <vector>

#include "playfield/room_source.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

int cmdBuild(Args args) {
    std::vector<std::string> sources;
    std::string output;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "-o") {
            if (i + 1 >= args.size() || !output.empty()) return usageError("build: give one output file after -o");
            output = std::string(args[++i]);
        } else {
            sources.emplace_back(args[i]);
        }
    }
    if (output.empty() || sources.empty()) return usageError("usage: build SOURCE... -o FILE");

    std::vector<RoomRecord> records;
    for (const std::string& path : sources) {
        std::string text, message;
        if (!readTextFile(path, text, message)) return fail(message);
        std::vector<RoomSource> rooms;
        if (!parseRoomSources(text, path, rooms, message)) return fail(message);
        for (const RoomSource& room : rooms) {
            RoomRecord record;
            if (!makeRoomRecord(room, record, message)) return fail(path + ":" + std::to_string(room.line) + ": " + message);
            records.push_back(record);
        }
    }
    std::string error;
    if (!writeRoomFile(output, records, &error)) return fail(error);
    return 0;
}

}  // namespace zem::rooms
