// The soak run: every room of the shipped room file plays its stored
// solution to the end, then thousands of steps of random commands, restarted
// whenever the player dies. In the sanitizer build this is the long walk
// through the rules that no hand-written case takes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "playfield/solution_packing.h"
#include "rules/headless_player.h"
#include "world/world.h"

namespace zem {
namespace {

const std::string kShippedRooms = std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT";

// Commands a player can give, the speed keys included; "Q" is left out since
// it only ends the game, which the headless player does not model.
constexpr std::uint8_t kCommands[] = {kStepNone,  kStepNone, kStepLeft,    kStepRight, kStepUp,
                                      kStepDown,  kStepThrow, kStepLeft,   kStepRight, kStepSpeedF1,
                                      kStepSpeedF5, kStepDown};

std::vector<RoomRecord> shippedRooms() {
    RoomFile file;
    std::string error;
    if (!file.open(kShippedRooms, RoomFile::Mode::ReadOnly, &error)) return {};
    std::vector<RoomRecord> records(static_cast<std::size_t>(file.recordCount()));
    for (int i = 0; i < file.recordCount(); ++i) file.readRecord(i, records[static_cast<std::size_t>(i)]);
    return records;
}

TEST(Soak, StoredSolutionsAndRandomPlayInEveryShippedRoom) {
    const std::vector<RoomRecord> rooms = shippedRooms();
    ASSERT_FALSE(rooms.empty()) << "no rooms in " << kShippedRooms;

    const auto started = std::chrono::steady_clock::now();
    std::uint32_t state = 0x2545F491;  // the test's own generator, not the game's
    auto nextCommand = [&state] {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return kCommands[state % std::size(kCommands)];
    };

    long solutionSteps = 0;
    long randomSteps = 0;
    int attempts = 0;
    constexpr int kRandomStepsPerRoom = 3000;
    std::vector<std::uint8_t> script(kRandomStepsPerRoom);
    for (std::size_t n = 0; n < rooms.size(); ++n) {
        SCOPED_TRACE("room " + std::to_string(n + 1) + " " + rooms[n].name());
        const std::vector<std::uint8_t> stored = storedSolutionSteps(rooms[n]);
        if (!stored.empty()) {
            auto world = std::make_unique<World>();
            const HeadlessOutcome outcome = playHeadless(*world, rooms[n].roomData(), stored, {});
            EXPECT_EQ(outcome.result, HeadlessResult::solved);
            // As the recorder stores them: entries up to the solve, so the
            // demo and Show Solution are still replaying when the pot lands.
            EXPECT_LT(outcome.entries, static_cast<int>(stored.size())) << "the replay ran out before the solve";
            solutionSteps += outcome.steps;
        }
        for (int played = 0; played < kRandomStepsPerRoom;) {
            for (auto& code : script) code = nextCommand();
            auto world = std::make_unique<World>();
            HeadlessOptions options;
            options.maxSteps = kRandomStepsPerRoom - played;
            const HeadlessOutcome outcome = playHeadless(*world, rooms[n].roomData(), script, options);
            played += outcome.steps > 0 ? outcome.steps : 1;
            ++attempts;
        }
        randomSteps += kRandomStepsPerRoom;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soak: %zu rooms, %ld solution steps, %ld random steps in %d attempts, %.2f s\n", rooms.size(),
                solutionSteps, randomSteps, attempts, seconds);
}

}  // namespace
}  // namespace zem
