// check FILE: every fault of every record, its look included, and exit 1
// when there is any.
#include <cstdio>

#include "playfield/room_check.h"
#include "tools/rooms/picture_faults.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

// Prints the faults of each record, first those from roomFaults and then those from pictureFaults,
// with rooms numbered from 1 although records are read from 0. One RoomRecord is refilled on each
// pass of the loop. The fault lines go to stdout and the total to stderr, so the list can be piped
// on its own.
int cmdCheck(Args args) {
    if (args.size() != 1) return usageError("usage: check FILE");
    RoomFile file;
    if (!openForReading(file, std::string(args[0]))) return 1;
    int faults = 0;
    RoomRecord record;
    for (int i = 0; i < file.recordCount(); ++i) {
        file.readRecord(i, record);
        std::vector<std::string> found = roomFaults(record.roomData());
        for (std::string& look : pictureFaults(record.roomData())) found.push_back(std::move(look));
        for (const std::string& fault : found) {
            std::printf("room %d \"%s\": %s\n", i + 1, printableName(record).c_str(), fault.c_str());
            ++faults;
        }
    }
    // A non-empty message adds one to the total, so a file whose rooms are all sound can still end
    // with status 1.
    const std::string partial = partialRecordMessage(file);
    if (!partial.empty()) {
        std::printf("%s\n", partial.c_str());
        ++faults;
    }
    if (faults > 0) {
        std::fprintf(stderr, "zembrilote-rooms: %s: %d faults\n", file.path().c_str(), faults);
        return 1;
    }
    std::printf("%s: %d rooms, no faults\n", file.path().c_str(), file.recordCount());
    return 0;
}

}  // namespace zem::rooms
