// The world's invariants hold after every step of long random play in every
// shipped room: the grid and the object table agree (the rules keep this by
// claiming and freeing cells together), no object leaves the room and every
// count stays in bounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playfield/kinds.h"
#include "playfield/room_file.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "tests/support/world_invariants.h"
#include "world/world.h"

namespace zem {
namespace {

using testing::worldInvariantBroken;

TEST(RulesInvariants, GridAndTableAgreeThroughRandomPlay) {
    RoomFile file;
    ASSERT_TRUE(file.open(std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", RoomFile::Mode::ReadOnly));
    std::uint32_t state = 0x9E3779B9;  // the test's own generator
    const std::uint8_t commands[] = {kStepNone, kStepLeft, kStepRight, kStepUp, kStepDown, kStepThrow, kStepLeft, kStepRight};
    std::vector<std::uint8_t> script(1500);
    for (int n = 0; n < file.recordCount(); ++n) {
        RoomRecord record;
        file.readRecord(n, record);
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (auto& code : script) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                code = commands[state % std::size(commands)];
            }
            auto world = std::make_unique<World>();
            World* w = world.get();
            std::string first;
            int failedStep = 0;
            HeadlessOptions options;
            options.maxSteps = 1500;
            options.trace = [&](std::string_view) {
                ++failedStep;
                if (first.empty()) {
                    first = worldInvariantBroken(*w);
                    if (first.empty()) return;
                    first = "step " + std::to_string(failedStep) + ": " + first;
                }
            };
            playHeadless(*world, record.roomData(), script, options);
            EXPECT_EQ(first, "") << "room " << n + 1 << " attempt " << attempt;
        }
    }
}

}  // namespace
}  // namespace zem
