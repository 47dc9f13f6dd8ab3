// show FILE N: room N as room source text; what the source cannot carry is
// said on standard error, so show then build gives the same bytes back
// whenever nothing is said.
#include <cstdio>

#include "playfield/room_source.h"
#include "tools/rooms/commands.h"
#include "tools/rooms/tool_io.h"

namespace zem::rooms {

int cmdShow(Args args) {
    if (args.size() != 2) return usageError("usage: show FILE N");
    if (const int bad = roomNumberUsage(args[1])) return bad;
    RoomFile file;
    int number = 0;
    RoomRecord record;
    if (!readNumberedRoom(std::string(args[0]), args[1], file, number, record)) return 1;
    std::vector<std::string> notes;
    const RoomSource room = roomSourceFromRecord(record, notes);
    const std::string text = formatRoomSource(room);
    std::fwrite(text.data(), 1, text.size(), stdout);
    for (const std::string& note : notes)
        std::fprintf(stderr, "zembrilote-rooms: %s room %d: %s\n", file.path().c_str(), number, note.c_str());
    const std::string partial = partialRecordMessage(file);
    if (!partial.empty()) return fail(partial);
    if (!roomCheckMatches(record.roomData())) return 1;  // said among the notes
    return 0;
}

}  // namespace zem::rooms
