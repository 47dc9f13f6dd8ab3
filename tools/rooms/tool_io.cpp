// Shared helpers of the room tool's commands.
#include "tools/rooms/tool_io.h"

#include <charconv>
#include <cstdio>
#include <vector>

#include "playfield/latin1.h"
#include "playfield/object_table.h"
#include "playfield/room_check.h"

namespace zem::rooms {

int fail(const std::string& text) {
    std::fprintf(stderr, "zembrilote-rooms: %s\n", text.c_str());
    return kExitFault;
}

int usageError(const std::string& text) {
    fail(text);
    return kExitUsage;
}

int roomNumberUsage(std::string_view text) {
    int n = 0;
    if (parseNumber(text, n)) return 0;
    return usageError("room number \"" + std::string(text) + "\" is not a number");
}

bool openForReading(RoomFile& file, const std::string& path) {
    std::string error;
    if (!file.open(path, RoomFile::Mode::ReadOnly, &error)) {
        fail(error);
        return false;
    }
    if (file.recordCount() == 0) {
        fail(path + (file.trailingBytes() == 0 ? ": is empty, not a room file"
                                               : ": is shorter than one room record (" +
                                                     std::to_string(file.trailingBytes()) + " of 2556 bytes)"));
        return false;
    }
    return true;
}

std::string partialRecordMessage(const RoomFile& file) {
    if (file.trailingBytes() == 0) return {};
    return file.path() + ": the last " + std::to_string(file.trailingBytes()) +
           " bytes are a partial record, not a room";
}

std::string printableName(const RoomRecord& record) {
    // Control characters, C1 included, could steer the terminal.
    std::vector<std::uint8_t> bytes(record.nameBytes().begin(), record.nameBytes().end());
    for (std::uint8_t& b : bytes) {
        if (b < 32 || (b >= 127 && b < 160)) b = '?';
    }
    return latin1ToUtf8(bytes);
}

bool roomPlayable(const RoomData& data, std::string& why) {
    if (!roomCheckMatches(data)) {
        why = "the room data does not match its check value";
        return false;
    }
    const RoomCounts counts = countRoom(data);
    if (counts.objects > kMaxObjects) {
        why = "more than " + std::to_string(kMaxObjects) + " moving objects";
        return false;
    }
    if (counts.players != 1) {
        why = "there should be one Zembrilote in a room, not " + std::to_string(counts.players);
        return false;
    }
    return true;
}

bool parseNumber(std::string_view text, int& n) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool parseSeconds(std::string_view text, double& seconds) {
    double s = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), s, std::chars_format::fixed);
    if (ec != std::errc{} || end != text.data() + text.size() || !(s > 0)) return false;
    seconds = s;
    return true;
}

bool parseRoomNumber(std::string_view text, const RoomFile& file, int& number) {
    int n = 0;
    if (!parseNumber(text, n) || n < 1 || n > file.recordCount()) {
        fail("room number \"" + std::string(text) + "\": " + file.path() + " holds rooms 1.." +
             std::to_string(file.recordCount()));
        return false;
    }
    number = n;
    return true;
}

bool readNumberedRoom(const std::string& path, std::string_view numberText, RoomFile& file, int& number,
                      RoomRecord& record) {
    if (!openForReading(file, path) || !parseRoomNumber(numberText, file, number)) return false;
    file.readRecord(number - 1, record);
    return true;
}

}  // namespace zem::rooms
