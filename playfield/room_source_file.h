// Room sources built into room records in memory: what build writes to a room
// file, and what the game plays when it is given a source instead of one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "playfield/room_record.h"

namespace zem {

// Room sources are named *.room; anything else is taken for a room file.
bool isRoomSourceName(std::string_view path);

// Every room of the source text, in order, as build writes it. False with
// "FILE:LINE: what" in message when any room is not sound.
bool buildRoomRecords(std::string_view text, std::string_view fileName, std::vector<RoomRecord>& records,
                      std::string& message);

// The source file read and built; false with the reason in message.
bool loadRoomSource(const std::string& path, std::vector<RoomRecord>& records, std::string& message);

// Why rooms built from the source at path are not written back, as the
// editor's save and a recorded solution say it.
std::string roomSourceWriteRefusal(const std::string& path);

}  // namespace zem
