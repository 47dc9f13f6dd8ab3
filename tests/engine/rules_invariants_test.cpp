// The grid and the object table agree after every step of long random play
// in every shipped room: every object on the playfield holds the cells it
// stands in (or is moving into), and no cell holds an object that is not
// there. The rules keep this by claiming and freeing cells together.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playfield/kinds.h"
#include "playfield/room_file.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "world/world.h"

namespace zem {
namespace {

// Top-left cell and size of the cells an object holds now.
struct Held {
    int column, row, size;
};

Held heldCells(const MovingObject& o) {
    Held h{o.column, o.row, footprintSize(o.ruleClass)};
    if (o.direction == kRight && o.subX > 0) h.column += 1;
    if (o.direction == kDown && o.subY > 0) h.row += 1;
    return h;
}

bool inside(const Held& h, int c, int r) {
    return c >= h.column && c < h.column + h.size && r >= h.row && r < h.row + h.size;
}

// Empty when the grid and the table agree.
std::string disagreement(const World& w) {
    for (int c = 0; c < kFieldColumns; ++c) {
        for (int r = 0; r < kFieldRows; ++r) {
            const std::int32_t v = w.field.at(c, r);
            if (v < 1 || v > kMaxObjects) continue;
            if (v > w.objects.objectCount) return "cell holds a missing object";
            const MovingObject& o = w.objects[v];
            if (o.isRemoved()) return "cell (" + std::to_string(c) + "," + std::to_string(r) + ") holds removed object " + std::to_string(v);
            if (!inside(heldCells(o), c, r)) return "cell (" + std::to_string(c) + "," + std::to_string(r) + ") holds object " + std::to_string(v) + " elsewhere";
        }
    }
    for (int i = 1; i <= w.objects.objectCount; ++i) {
        const MovingObject& o = w.objects[i];
        if (o.isRemoved()) continue;
        const Held h = heldCells(o);
        // A killed monster or player gives one row free at once.
        const bool halfFree = o.state == 2 && o.ruleClass != kClassRock && o.ruleClass != kClassBigRock &&
                              o.ruleClass != kClassBalloon && o.ruleClass != kClassSpade;
        int held = 0;
        for (int dc = 0; dc < h.size; ++dc)
            for (int dr = 0; dr < h.size; ++dr) held += w.field.at(h.column + dc, h.row + dr) == i ? 1 : 0;
        const int expected = halfFree ? h.size * h.size / 2 : h.size * h.size;
        if (held != expected) {
            return "object " + std::to_string(i) + " (class " + std::to_string(o.ruleClass) + ", state " +
                   std::to_string(o.state) + ") holds " + std::to_string(held) + " of its cells";
        }
    }
    return {};
}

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
                    first = disagreement(*w);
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
