// What `check` says of a room's look: places where the picture the window
// draws is spoiled by how the room is laid out (the rules do not mind).
#pragma once

#include <string>
#include <vector>

#include "playfield/room_record.h"

namespace zem::rooms {

// Empty when nothing lies under the status fields' labels and boxes but
// empty cells and plain walls, and no blob is set into earth (its round
// corners would show the room's background through the earth).
std::vector<std::string> pictureFaults(const RoomData& data);

}  // namespace zem::rooms
