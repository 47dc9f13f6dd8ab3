// Dead ends: which openings of a room are proven lost, that each is a real
// loss (the solver finds nothing from there), that what follows a lost
// opening is not searched again, and that a search cut short is unknown.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "solver/dead_ends.h"
#include "solver/search.h"
#include "tests/engine/room_fixtures.h"

namespace zem {
namespace {

using test::fixtureRooms;

std::vector<std::string> formatted(const std::vector<std::vector<std::uint8_t>>& openings) {
    std::vector<std::string> out;
    for (const auto& o : openings) out.push_back(formatSteps(o));
    return out;
}

DeadEndPlan plan(int searches) {
    DeadEndPlan p;
    p.threads = 2;
    p.searches = searches;
    return p;
}

TEST(DeadEnds, ProvesThePotPushedIntoThePitLost) {
    // Four pushes left drop the pot into a pit it never leaves.
    const std::vector<RoomSource> rooms = fixtureRooms("pot-pit.room");
    ASSERT_GE(rooms.size(), 1u);
    const RoomData& pit = rooms[0].data;
    const DeadEndReport r = findDeadEnds(pit, rooms[0].steps, plan(50));
    EXPECT_EQ(r.openings, 6 * 20 + 6 * 20 * 5 * 20);  // no item to pick up: no throws
    EXPECT_EQ(r.states, r.playedOn + r.nearWon + r.searched + r.below + r.notSearched);
    EXPECT_GT(r.playedOn, 0);
    // A few searches settle the room: the ways they find show more states winnable.
    EXPECT_EQ(r.notSearched, 0);
    EXPECT_LT(r.searched, 20);
    EXPECT_EQ(r.searched, r.searchedWinnable + static_cast<int>(r.lost.size() + r.unknown.size()));
    EXPECT_TRUE(r.unknown.empty());
    // The shortest opening to each lost state; what follows one (H*5, H*4 L*3) is not searched again.
    EXPECT_EQ(formatted(r.lost), (std::vector<std::string>{"H*4", "K H*4"}));
    EXPECT_GT(r.below, 0);
    for (const std::vector<std::uint8_t>& lost : r.lost) {
        SolveOptions options;
        options.threads = 2;
        options.startSteps = lost;
        EXPECT_EQ(solveRoom(pit, options).result, SolveResult::none) << formatSteps(lost);
    }

    // No search: nothing is proven lost.
    const DeadEndReport none = findDeadEnds(pit, rooms[0].steps, plan(0));
    EXPECT_TRUE(none.lost.empty());
    EXPECT_EQ(none.searched, 0);
    EXPECT_EQ(none.states, r.states);
    EXPECT_GE(none.notSearched, r.searched + r.below);
    // A search cut short is unknown, never lost.
    DeadEndPlan tight = plan(3);
    tight.memoryBytes = std::size_t{1} << 16;
    const DeadEndReport cut = findDeadEnds(pit, rooms[0].steps, tight);
    EXPECT_TRUE(cut.lost.empty());
    EXPECT_EQ(cut.unknown.size(), 3u);
}

TEST(DeadEnds, PicksUpThenThrowsAndWalksOpeningsBack) {
    struct Case {
        const char* opening;
        const char* back;
    };
    const Case cases[] = {{"J*4 L*8 T", "H*8 K*4"}, {"H K*2 N T", "N J*2 L"}, {"", ""}};
    for (const Case& c : cases) {
        std::vector<std::uint8_t> steps;
        std::string message;
        ASSERT_TRUE(parseSteps(c.opening, steps, message)) << message;
        EXPECT_EQ(formatSteps(walkedBack(steps)), c.back) << c.opening;
    }
    // A bomb beside the Zembrilote: walking onto it picks it up, and every
    // opening that carries it is played once more with a throw after it.
    RoomSource room = fixtureRooms("pot-pit.room")[0];
    room.data.setGridChar(10, 24, 'J');
    storeRoomCheck(room.data);
    const DeadEndReport r = findDeadEnds(room.data, {}, plan(0));
    EXPECT_GT(r.openings, 6 * 20 + 6 * 20 * 5 * 20);
    EXPECT_EQ(r.playedOn + r.nearWon, 0);  // no stored solution to play on into
}

}  // namespace
}  // namespace zem
