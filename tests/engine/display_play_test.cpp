// Every shipped room played through its stored solution with the real
// pictures: after every step the window shows exactly the composition, so
// no change to the picture is ever left unflushed, at 1x and at 2x.
#include <gtest/gtest.h>

#include <memory>

#include "display/display.h"
#include "display/display_host.h"
#include "display/scaled_copy.h"
#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "world/world.h"

namespace zem {
namespace {

const PictureStore& builtPictures() {
    static const PictureStore store = [] {
        PictureStore s;
        s.loadAll(DirectoryAssetSource(builtAssetFolder()));
        return s;
    }();
    return store;
}

TEST(DisplayPlay, WindowMatchesTheCompositionAfterEveryStep) {
    RoomFile file;
    ASSERT_TRUE(file.open(std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", RoomFile::Mode::ReadOnly));
    ASSERT_GT(file.recordCount(), 0);
    for (int room = 1; room <= file.recordCount(); ++room) {
        RoomRecord record;
        file.readRecord(room - 1, record);
        // Odd rooms at 1x, even ones at 2x: both copy paths see every room kind.
        const int shift = room % 2 ? kScaleOne : kScale200;
        Display display(builtPictures());
        DisplayHost host(display);
        auto world = std::make_unique<World>();
        display.buildTables(world->kinds);
        display.setScaleShift(shift);
        Surface expected(display.window().width(), display.window().height());
        int steps = 0, mismatches = 0;
        HeadlessOptions options;
        options.drawing = &host;
        options.maxSteps = 3000;
        options.trace = [&](std::string_view) {
            ++steps;
            copyScaled(display.composition(), expected, display.composition().bounds(), RasterOp::kCopy, shift);
            if (!(expected == display.window()) && mismatches++ == 0) {
                ADD_FAILURE() << "room " << room << ": the window differs from the composition after step " << steps;
            }
        };
        playHeadless(*world, record.roomData(), storedSolutionSteps(record), options);
        EXPECT_GT(steps, 0) << room;
    }
}

}  // namespace
}  // namespace zem
