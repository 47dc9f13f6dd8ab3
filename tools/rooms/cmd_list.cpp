// list FILE: one line per room with its name, bonus, pattern, objects,
// stored solution steps and whether its check value holds.
#include <cstdio>

#include "playfield/room_check.h"
#include "playfield/room_source.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

// Reads the records in order, refilling one RoomRecord, and prints a line for each to stdout
// whether or not its check value holds. Mismatches are only counted in the loop and reported
// together after it, so one bad room does not cut the list short.
int cmdList(Args args) {
    if (args.size() != 1) return usageError("usage: list FILE");
    RoomFile file;
    if (!openForReading(file, std::string(args[0]))) return 1;
    RoomRecord record;
    int bad = 0;
    for (int i = 0; i < file.recordCount(); ++i) {
        file.readRecord(i, record);
        const RoomData data = record.roomData();
        const bool checkHolds = roomCheckMatches(data);
        bad += checkHolds ? 0 : 1;
        const std::size_t steps = storedSolutionSteps(record).size();
        std::printf("%d \"%s\" bonus=%d pattern=%d objects=%d steps=%zu check=%s\n", i + 1, printableName(record).c_str(),
                    data.bonus(), data.pattern(), countRoom(data).objects, steps,
                    checkHolds ? "ok" : "bad");
    }
    if (file.recordCount() > kMaxPlayableRooms)
        std::fprintf(stderr, "zembrilote-rooms: %s: the game plays only the first 200 rooms\n", file.path().c_str());
    const std::string partial = partialRecordMessage(file);
    // The results of both fail calls are dropped so that both messages can appear; the return
    // below works out the status again. The notice about too many rooms does not affect it.
    if (bad > 0) fail(file.path() + ": " + std::to_string(bad) + " rooms fail their check value");
    if (!partial.empty()) fail(partial);
    return bad > 0 || !partial.empty() ? 1 : 0;
}

}  // namespace zem::rooms
