// build SOURCE... -o FILE: room sources to a room file, rooms in the order
// given. Nothing is written unless every source is sound.
#include <string>
#include <vector>

#include "playfield/room_check.h"
#include "playfield/room_source_file.h"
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
    for (const std::string& path : sources) {
        if (sameFile(path, output)) return fail("build: the output " + output + " is also an input; it would replace that source");
    }

    std::vector<RoomRecord> records;
    for (const std::string& path : sources) {
        std::vector<RoomRecord> built;
        std::string message;
        if (!loadRoomSource(path, built, message)) return fail(message);
        // Written all the same (a room being drawn may be half done), but
        // said: check and the game refuse it.
        for (std::size_t k = 0; k < built.size(); ++k) {
            for (const std::string& fault : roomFaults(built[k].roomData())) {
                warn(path + ": room " + std::to_string(k + 1) + " \"" + printableName(built[k]) + "\": " + fault);
            }
        }
        records.insert(records.end(), built.begin(), built.end());
    }
    std::string error;
    if (!writeRoomFile(output, records, &error)) return fail(error);
    return 0;
}

}  // namespace zem::rooms
