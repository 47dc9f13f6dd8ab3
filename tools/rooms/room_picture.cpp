// The room picture of render; see room_picture.h.
#include "tools/rooms/room_picture.h"

#include <memory>

#include "display/display_host.h"
#include "display/scaled_copy.h"
#include "world/room_setup.h"
#include "rules/room_step.h"
#include "world/world.h"

namespace zem::rooms {

HeadlessOutcome drawRoomPicture(Display& display, const RoomRecord& record, int step) {
    DisplayHost host(display);
    auto world = std::make_unique<World>();
    world->host = &host;
    display.buildTables(world->kinds);
    if (step == 0) {
        setUpRoom(*world, record.roomData());
        drawWholeRoom(*world);
        return {};
    }
    // Played as Show Solution plays it; a room solved or lost earlier shows
    // its last step.
    HeadlessOptions options;
    options.maxSteps = step;
    options.drawing = &host;
    return playHeadless(*world, record.roomData(), storedSolutionSteps(record), options);
}

Surface zoomedPicture(const Surface& window, int zoom) { return zoom == 1 ? window : enlargedWhole(window, zoom); }

}  // namespace zem::rooms
