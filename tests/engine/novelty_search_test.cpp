// The best-first width search and what it leans on: it solves a long room
// the breadth-first beams die out in, the same way on any number of
// threads, within its memory; the route shortener gives back a solution
// that replays and is no longer; the pot's distance follows the grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/entry_play.h"
#include "solver/novelty_search.h"
#include "solver/novelty_table.h"
#include "solver/pot_distance.h"
#include "solver/route_shortener.h"
#include "solver/search.h"
#include "solver/search_start.h"
#include "tests/engine/room_fixtures.h"
#include "world/world.h"

namespace zem {
namespace {

using test::fixtureRooms;

using test::stepsOf;

bool solves(const RoomData& data, const std::vector<std::uint8_t>& steps) {
    auto w = std::make_unique<World>();
    const HeadlessOutcome o = playHeadless(*w, data, steps, HeadlessOptions{});
    return o.result == HeadlessResult::solved && o.entries == static_cast<int>(steps.size());
}

SolveOptions roomy(int threads) {
    SolveOptions options;
    options.threads = threads;
    options.maxSeconds = 600;  // never the limit, even in a slow build
    options.maxMemoryBytes = std::size_t{512} << 20;
    return options;
}

TEST(NoveltySearch, SolvesSteppingStonesWhereTheBeamsDieOut) {
    // Both rocks must fill the gap before the pot can cross it; pushed
    // towards the target first, the pot sinks. The breadth-first beams
    // found nothing in 60 s; this search needs under two million states.
    const std::vector<RoomSource> rooms = fixtureRooms("second-edition/18-stepping-stones.room");
    ASSERT_EQ(rooms.size(), 1u);
    const SearchStart start{rooms[0].data};
    const SolveOutcome o = noveltySearch(start, roomy(2), 1);
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_LT(o.states, 2000000);
    EXPECT_GT(o.narrowedAt, 0);  // never proven shortest
    EXPECT_EQ(o.entries, static_cast<int>(o.solution.size()));
    EXPECT_TRUE(solves(rooms[0].data, o.solution)) << formatSteps(o.solution);
    // Shortened to within a quarter of the designer's.
    EXPECT_LE(o.entries * 4, static_cast<int>(rooms[0].steps.size()) * 5) << formatSteps(o.solution);
}

TEST(NoveltySearch, GivesTheSameAnswerOnAnyNumberOfThreads) {
    const std::vector<RoomSource> rooms = fixtureRooms("old-26-breakthrough.room");
    ASSERT_EQ(rooms.size(), 1u);
    const SearchStart start{rooms[0].data};
    const SolveOutcome one = noveltySearch(start, roomy(1), 1);
    const SolveOutcome three = noveltySearch(start, roomy(3), 1);
    ASSERT_EQ(one.result, SolveResult::solved) << one.why;
    EXPECT_EQ(formatSteps(one.solution), formatSteps(three.solution));
    EXPECT_EQ(one.states, three.states);
    EXPECT_EQ(one.explored, three.explored);
    EXPECT_TRUE(solves(rooms[0].data, one.solution));

    // A second search, bounded by the first's solution, keeps it unless it
    // finds a shorter one; it gets at most 4 × the first's time and 2 s.
    const SolveOutcome two = noveltySearch(start, roomy(3), 2);
    ASSERT_EQ(two.result, SolveResult::solved) << two.why;
    EXPECT_LE(two.entries, one.entries) << formatSteps(two.solution);
    EXPECT_GT(two.states, one.states);  // both searches counted
    EXPECT_LT(two.seconds, 8 * three.seconds + 10);
    EXPECT_TRUE(solves(rooms[0].data, two.solution)) << formatSteps(two.solution);
}

TEST(NoveltySearch, HoldsItsMemoryCapByDroppingTheWorstOpenStates) {
    // Too little memory for the whole way: it drops open states and goes
    // on, and says so when it must give up; what it counts stays in the cap.
    const std::vector<RoomSource> rooms = fixtureRooms("second-edition/18-stepping-stones.room");
    const SearchStart start{rooms[0].data};
    SolveOptions options = roomy(2);
    options.maxMemoryBytes = std::size_t{48} << 20;
    std::size_t most = 0;
    options.progress = [&](const SolveProgress& p) { most = std::max(most, p.memoryBytes); };
    const SolveOutcome o = noveltySearch(start, options, 1);
    EXPECT_LE(most, options.maxMemoryBytes);
    if (o.result == SolveResult::solved) {
        EXPECT_TRUE(solves(rooms[0].data, o.solution));
    } else {
        EXPECT_EQ(o.result, SolveResult::gaveUp);
        EXPECT_EQ(o.why, "stopped at the memory limit");
    }
    EXPECT_GT(o.states, 100000);  // it did not stop at the first shortage
}

TEST(RouteShortener, GivesBackAShorterRouteThatStillSolves) {
    // The pit room's shortest is 18 entries; padded with detours and
    // waits, the shortener must find its way back near it.
    const std::vector<RoomSource> rooms = fixtureRooms("pot-pit.room");
    const RoomData& data = rooms[0].data;
    SolveOptions options = roomy(2);
    options.maxWidth = 0;
    const SolveOutcome shortest = solveRoom(data, options);
    ASSERT_EQ(shortest.result, SolveResult::solved);
    ASSERT_EQ(shortest.entries, 18);
    // Waits, a climb and back, a walk and back; one entry after the solve.
    const std::vector<std::uint8_t> padded = stepsOf("N*3 K*2 J*2 H K*2 H*3 L*3 H*3 N*2 H J L*10 L");
    ASSERT_TRUE(solves(data, std::vector<std::uint8_t>(padded.begin(), padded.end() - 1)));
    const SearchStart start{data};
    struct Case {
        std::size_t localStates;
        int most;  // entries at most
    };
    for (const Case c : {Case{2048, 18}, Case{0, 30}}) {
        ShortenLimits limits;
        limits.threads = 2;
        limits.localStates = c.localStates;
        const std::vector<std::uint8_t> shorter = shortenRoute(start, padded, limits);
        EXPECT_LE(static_cast<int>(shorter.size()), c.most) << c.localStates << ": " << formatSteps(shorter);
        EXPECT_TRUE(solves(data, shorter)) << c.localStates << ": " << formatSteps(shorter);
    }
    // A route that does not solve comes back as it was.
    const std::vector<std::uint8_t> lost = stepsOf("H*4 L*3");
    EXPECT_EQ(shortenRoute(start, lost, ShortenLimits{}), lost);
}

TEST(PotDistance, CountsCellsAlongTheWaysAPotFits) {
    struct Case {
        const char* objects;  // on the floor from column 1
        int target;
        std::uint32_t distance;
    };
    const Case cases[] = {
        {"4L.....Q........", 10, 2},     // the pot at column 8, on its way along the floor
        {"4..L....Q.......", 4, 5},      // the other way
        {"4L.....Q..4.....", 14, 4096},  // walled off by a block of wall: counted past every way
    };
    for (const Case& c : cases) {
        RoomData data = test::floorRoom(c.objects, c.target);
        if (std::string_view(c.objects).find('4', 1) != std::string_view::npos) {
            for (int r = 2; r <= 26; ++r) test::put(data, 11, r, "4");
        }
        EntryPlayer player;
        int steps = 0;
        ASSERT_EQ(player.start(data, steps), EntryEnd::atRest) << c.objects;
        const PotDistance distance(player.world());
        const std::uint32_t d = distance.of(player.world());
        if (c.distance >= 4096) {
            EXPECT_GE(d, c.distance) << c.objects;
        } else {
            EXPECT_EQ(d, c.distance) << c.objects;
        }
    }
}

TEST(NoveltyTable, CountsAMonsterByItsCellOrOnlyByBeingThere) {
    // A snail crawls along the floor while the Zembrilote waits.
    const RoomData data = test::floorRoom("4L......S.......", 0);
    EntryPlayer player;
    int steps = 0;
    ASSERT_EQ(player.start(data, steps), EntryEnd::atRest);
    ASSERT_TRUE(hasMonster(player.world()));
    std::uint32_t before[kMostAtoms], after[kMostAtoms], still[kMostAtoms], stillAfter[kMostAtoms];
    const int count = atomsOf(player.world(), before);
    atomsOf(player.world(), still, MonsterAtoms::byPresence);
    for (int k = 0; k < 40; ++k) ASSERT_EQ(player.play(0, steps), EntryEnd::atRest);  // waits
    ASSERT_EQ(atomsOf(player.world(), after), count);
    atomsOf(player.world(), stillAfter, MonsterAtoms::byPresence);
    EXPECT_NE(std::vector<std::uint32_t>(before, before + count), std::vector<std::uint32_t>(after, after + count));
    EXPECT_EQ(std::vector<std::uint32_t>(still, still + count), std::vector<std::uint32_t>(stillAfter, stillAfter + count));

    // Novelty: a new atom, then a new pair only, then nothing new.
    NoveltyTable table(1 << 16);
    const std::uint32_t a[] = {1, 2, 3};
    EXPECT_EQ(table.evaluate(7, a, 3, nullptr), 1);
    EXPECT_EQ(table.evaluate(7, a, 3, nullptr), 3);
    const std::uint32_t d[] = {1, 2, 4}, e[] = {1, 4, 3};
    EXPECT_EQ(table.evaluate(7, d, 3, nullptr), 1);  // 4 is new
    EXPECT_EQ(table.evaluate(7, e, 3, nullptr), 2);  // 4 with 3 is new
    EXPECT_EQ(table.evaluate(8, a, 3, nullptr), 1);  // another partition counts afresh
}

}  // namespace
}  // namespace zem
