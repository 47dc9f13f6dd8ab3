// Naive play and the probe: which of its ways find a solve, that every
// solve it reports replays, that threads change nothing, how strings count
// over several seeds, and the probe's verdicts on the old rooms and the
// second edition's rooms it was built to flag.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/naive_play.h"
#include "solver/naive_tally.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/rooms_tool_run.h"
#include "world/world.h"

namespace zem {
namespace {

// A walled room whose floor is row 27, the target in it at targetColumn,
// and rows of text put in from (1, firstRow) on.
RoomData floorRoom(int targetColumn, int firstRow, std::initializer_list<std::string_view> rows) {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r >= kRoomRows - 1 || c == 1 || c == kRoomColumns;
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    int row = firstRow;
    for (std::string_view text : rows) test::put(data, 1, row++, text);
    data.setGridChar(targetColumn, kRoomRows - 1, 'A');
    storeRoomCheck(data);
    return data;
}

RoomData fixtureRoom(const std::string& name) {
    const std::vector<RoomSource> rooms = test::fixtureRooms(name);
    return rooms.empty() ? RoomData{} : rooms[0].data;
}

// The example solves the room by its last entry: a "Q" after it ends the room when taken.
bool solvesWithin(const RoomData& data, std::vector<std::uint8_t> steps, std::uint32_t seed = 1) {
    steps.push_back(kStepQuit);
    auto w = std::make_unique<World>();
    HeadlessOptions options;
    options.seed = seed;
    return playHeadless(*w, data, steps, options).result == HeadlessResult::solved;
}

NaivePlan plan(int threads = 2, int segments = 3) {
    NaivePlan p;
    p.threads = threads;
    p.segments = segments;
    return p;
}

TEST(NaivePlay, FindsWhatEachWayOfNaivePlaySolves) {
    struct Case {
        const char* what;
        RoomData data;
        bool held, two, three, waited, falls, fallsOnTwo;
    };
    const Case cases[] = {
        // The pot beside the Zembrilote, two cells from resting on the target.
        {"holding right pushes the pot home", floorRoom(10, 25, {"4....L.Q"}), true, true, true, true, true, true},
        // Up to the shelf, then right: the pot falls off its end onto the target.
        {"up, then right", floorRoom(15, 18, {"4..........Q", "", "4......4444444", "", "", "", "", "4.L"}), false,
         true, true, true, true, true},
        // Only three held segments find its way through.
        {"the old Breakthrough room", fixtureRoom("old-26-breakthrough.room"), false, false, true, false, true, false},
    };
    for (const Case& c : cases) {
        const NaiveReport r = probeNaivePlay(c.data, plan());
        EXPECT_EQ(r.seeds, 1) << c.what;
        EXPECT_EQ(r.heldAlone.any(), c.held) << c.what;
        EXPECT_EQ(r.twoSegments.any(), c.two) << c.what;
        EXPECT_EQ(r.threeSegments.any(), c.three) << c.what;
        EXPECT_EQ(r.afterWait.any(), c.waited) << c.what;
        EXPECT_EQ(r.falls(), c.falls) << c.what;
        EXPECT_EQ(r.heldAlone.tried, 6) << c.what;
        EXPECT_EQ(r.twoSegments.tried, 6 * 5 * 40) << c.what;
        EXPECT_EQ(r.threeSegments.tried, 6 * 60 * 5 * 60 * 5) << c.what;
        EXPECT_EQ(r.random.tried, 200) << c.what;
        for (const NaiveTally* t : {&r.heldAlone, &r.twoSegments, &r.threeSegments, &r.afterWait, &r.random}) {
            EXPECT_LE(t->solved, t->tried) << c.what;
            EXPECT_EQ(t->example.empty(), !t->any()) << c.what;
            EXPECT_EQ(t->mostSeeds, t->any() ? 1 : 0) << c.what;
            if (t->any()) {
                EXPECT_TRUE(solvesWithin(c.data, t->example)) << c.what << ": " << formatSteps(t->example);
            }
        }
        // Two segments at most: naive play as it was, no three-segment strings.
        const NaiveReport two = probeNaivePlay(c.data, plan(2, 2));
        EXPECT_EQ(two.threeSegments.tried, 0) << c.what;
        EXPECT_EQ(two.falls(), c.fallsOnTwo) << c.what;
        EXPECT_EQ(two.twoSegments.solved, r.twoSegments.solved) << c.what;
    }
}

TEST(NaivePlay, WhereMonstersDrawCountsEachStringOnceASeed) {
    // The pot beside the Zembrilote, and a snail shut in a box far off: it
    // draws from the seed at every step and changes nothing.
    RoomData caged = floorRoom(10, 25, {"4....L.Q"});
    test::put(caged, 30, 3, "444");
    test::put(caged, 30, 4, "4S4");
    test::put(caged, 30, 5, "444");
    storeRoomCheck(caged);
    NaivePlan p = plan(2);
    p.seeds = {7, 8, 9, 10, 11};
    p.holdSteps = 60;  // long enough to push the pot home, short enough to play every string on five seeds
    const NaiveReport r = probeNaivePlay(caged, p);
    EXPECT_EQ(r.seeds, 5);
    EXPECT_EQ(r.heldAlone.tried, 5 * 6);
    EXPECT_EQ(r.threeSegments.tried, 5 * 6 * 60 * 5 * 60 * 5);
    // Holding right solves on every seed: once a seed, however many of the
    // strings played end as it.
    for (const NaiveTally* t : {&r.heldAlone, &r.twoSegments, &r.threeSegments, &r.afterWait}) {
        EXPECT_EQ(t->mostSeeds, 5);
        EXPECT_EQ(t->mostSeed, 7u);
        EXPECT_TRUE(solvesWithin(caged, t->most, t->mostSeed)) << formatSteps(t->most);
        EXPECT_EQ(t->exampleSeed, 7u);
    }
    EXPECT_EQ(formatSteps(r.heldAlone.most), "L*2");
    EXPECT_TRUE(r.falls());

    // Without a monster every seed plays alike: the first alone is played.
    const NaiveReport plain = probeNaivePlay(floorRoom(10, 25, {"4....L.Q"}), p);
    EXPECT_EQ(plain.seeds, 1);
    EXPECT_EQ(plain.heldAlone.tried, 6);
    EXPECT_EQ(plain.heldAlone.exampleSeed, 7u);
}

TEST(NaivePlay, ARoomThatSolvesItselfFallsToEveryString) {
    // The pot stands in the air above the target and drops onto it.
    const NaiveReport r = probeNaivePlay(floorRoom(10, 20, {"4........Q", "", "", "", "4L"}), plan());
    EXPECT_TRUE(r.falls());
    EXPECT_EQ(r.heldAlone.solved, r.heldAlone.tried);
    EXPECT_EQ(r.random.solved, r.random.tried);
}

TEST(NaivePlay, GivesTheSameReportOnAnyNumberOfThreads) {
    const RoomData data = fixtureRoom("old-05-hot-air.room");
    const NaiveReport one = probeNaivePlay(data, plan(1));
    const NaiveReport three = probeNaivePlay(data, plan(3));
    const NaiveTally* a[] = {&one.heldAlone, &one.twoSegments, &one.threeSegments, &one.afterWait, &one.random};
    const NaiveTally* b[] = {&three.heldAlone, &three.twoSegments, &three.threeSegments, &three.afterWait,
                             &three.random};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(a[k]->tried, b[k]->tried) << k;
        EXPECT_EQ(a[k]->solved, b[k]->solved) << k;
        EXPECT_EQ(a[k]->example, b[k]->example) << k;
    }
    // Held right alone is the old room's fault.
    EXPECT_EQ(formatSteps(one.heldAlone.example), "L*28");

    // Rooms on several seeds share the threads out room by room and seed by seed.
    RoomData caged = floorRoom(10, 25, {"4....L.Q..................S"});
    NaivePlan p = plan(1);
    p.seeds = {1, 2, 3};
    p.holdSteps = 100;
    p.longestOfThree = 10;
    const std::vector<const RoomData*> rooms{&data, &caged};
    std::vector<NaiveReport> alone = probeNaivePlay(rooms, p);
    p.threads = 3;
    std::vector<NaiveReport> shared = probeNaivePlay(rooms, p);
    ASSERT_EQ(alone.size(), 2u);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(alone[1].seeds, 3);
    for (std::size_t r = 0; r < 2; ++r) {
        for (int k = 0; k < kNaiveTallies; ++k) {
            const NaiveTally& x = tallyAt(alone[r], k);
            const NaiveTally& y = tallyAt(shared[r], k);
            EXPECT_EQ(x.tried, y.tried) << r << " " << k;
            EXPECT_EQ(x.solved, y.solved) << r << " " << k;
            EXPECT_EQ(x.example, y.example) << r << " " << k;
            EXPECT_EQ(x.most, y.most) << r << " " << k;
            EXPECT_EQ(x.mostSeeds, y.mostSeeds) << r << " " << k;
        }
    }
    EXPECT_TRUE(alone[1].heldAlone.any());
}

std::vector<std::string> verdicts(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        if (!line.starts_with("  ")) lines.push_back(line);
    }
    return lines;
}

TEST(ProbeTool, FlagsTheOldRoomsAndPassesWhatNaivePlayCannotSolve) {
    testing::ScratchFolder folder("probe");
    const std::string rooms = folder.path("old.dat");
    const std::string fixtures = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/";
    ASSERT_EQ(testing::runRoomsTool("build " + fixtures + "old-05-hot-air.room " + fixtures +
                                        "old-26-breakthrough.room -o " + rooms,
                                    folder)
                  .code,
              0);

    // Naive play as it was: seed 1, at most two held segments.
    const testing::ToolRun naive =
        testing::runRoomsTool("probe " + rooms + " --naive-only --tutorials 0 --seeds 1 --segments 2", folder);
    EXPECT_EQ(naive.code, 1) << naive.err;
    EXPECT_EQ(verdicts(naive.out), (std::vector<std::string>{"room 1 \"Hot Air\": falls to naive play",
                                                            "room 2 \"Breakthrough\": passes",
                                                            "probe: 2 rooms, 1 flagged: 1"}))
        << naive.out;
    EXPECT_NE(naive.out.find("  held alone: 1 of 6 strings solve, e.g. L*28\n"), std::string::npos) << naive.out;
    EXPECT_EQ(naive.out.find("solver:"), std::string::npos);
    EXPECT_EQ(naive.out.find("three segments:"), std::string::npos);
    EXPECT_NE(naive.out.find("  seeds: the stored solution solves on 1 of 1 seeds (100 %)\n"), std::string::npos)
        << naive.out;

    // Naive play misses Breakthrough's shortcut; the solver finds it. The
    // memory, not the budget, ends the search, so a slow build finds it too.
    const testing::ToolRun solver = testing::runRoomsTool(
        "probe " + rooms + " 2 --tutorials 0 --threads 2 --budget 600 --max-width 5000 --max-memory 64 --seeds 1"
        " --segments 2",
        folder);
    EXPECT_EQ(solver.code, 1) << solver.err;
    EXPECT_EQ(verdicts(solver.out),
              (std::vector<std::string>{"room 2 \"Breakthrough\": possible shortcut", "probe: 1 room, 1 flagged: 2"}))
        << solver.out;
    EXPECT_NE(solver.out.find("  stored solution: solves after 174 entries (234 steps)\n"), std::string::npos)
        << solver.out;
    EXPECT_NE(solver.out.find(" entries against 174 stored\n"), std::string::npos) << solver.out;

    // As a tutorial, Hot Air is not counted.
    const testing::ToolRun tutorial = testing::runRoomsTool("probe " + rooms + " 1 --segments 2", folder);
    EXPECT_EQ(tutorial.code, 0);
    EXPECT_EQ(verdicts(tutorial.out), (std::vector<std::string>{
                                          "room 1 \"Hot Air\": falls to naive play (a tutorial: not counted)",
                                          "probe: 1 room, none flagged"}));
    EXPECT_NE(tutorial.out.find("  solver: 28 entries, the shortest in "), std::string::npos) << tutorial.out;

    struct Bad {
        const char* args;
        int code;
        const char* says;
    };
    const Bad bad[] = {
        {"", 2, "usage: probe FILE"},
        {"--budget", 2, "--budget needs a value"},
        {"--budget 0", 2, "--budget: \"0\" is not a positive number"},
        {"--tutorials x", 2, "--tutorials: \"x\" is not a number"},
        {"--slow", 2, "usage: probe FILE"},
        {"--segments 4", 2, "--segments: \"4\" is not 2 or 3"},
        {"--seed -1", 2, "--seed: \"-1\" is not a seed (0 to 4294967295)"},
        {"--seeds 0", 2, "--seeds: \"0\" is not a positive number"},
        {"--seeds 3 --naive-seeds 4", 2, "--naive-seeds: more than the 3 seeds of --seeds"},
        {"3", 1, "holds rooms 1..2"},
    };
    for (const Bad& b : bad) {
        const std::string args = std::string(b.args).empty() ? "probe" : "probe " + rooms + " " + b.args;
        const testing::ToolRun run = testing::runRoomsTool(args, folder);
        EXPECT_EQ(run.code, b.code) << b.args;
        EXPECT_NE(run.err.find(b.says), std::string::npos) << b.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << b.args;
    }
}

// The second edition's rooms, built from their sources into folder.
std::string secondEdition(testing::ScratchFolder& folder) {
    const std::string rooms = folder.path("second.dat");
    const std::string sources = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/second-edition/*.room";
    EXPECT_EQ(testing::runRoomsTool("build " + sources + " -o " + rooms, folder).code, 0);
    return rooms;
}

TEST(ProbeTool, FlagsTheSecondEditionRoomsWhoseStoredSolutionRestsOnLuck) {
    testing::ScratchFolder folder("probe-second");
    const std::string rooms = secondEdition(folder);
    struct Case {
        int room;
        const char* verdict;
        const char* seeds;
    };
    const Case cases[] = {
        {24, "room 24 \"Stone Cold\": rests on luck", "solves on 9 of 100 seeds (9 %), not on 2, 3, 4, 5, 6, ...\n"},
        {36, "room 36 \"Sleeping Guard\": rests on luck", "solves on 6 of 100 seeds (6 %), not on 2, 4, 6, 7, 8, ...\n"},
        {23, "room 23 \"Web\": passes", "solves on 96 of 100 seeds (96 %), not on 16, 55, 62, 78\n"},
    };
    for (const Case& c : cases) {
        const testing::ToolRun run = testing::runRoomsTool(
            "probe " + rooms + " " + std::to_string(c.room) + " --naive-only --segments 2 --naive-seeds 2 --threads 2",
            folder);
        const std::vector<std::string> lines = verdicts(run.out);
        ASSERT_FALSE(lines.empty()) << run.err;
        EXPECT_EQ(lines.front(), c.verdict) << run.out;
        EXPECT_NE(run.out.find(std::string("  seeds: the stored solution ") + c.seeds), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("  naive play on 2 seeds (1 to 2):\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.code, std::string(c.verdict).ends_with("passes") ? 0 : 1) << run.out;
    }
    // Another first seed moves the sweep along; a room without monsters plays every seed alike.
    const testing::ToolRun later =
        testing::runRoomsTool("probe " + rooms + " 24 --naive-only --segments 2 --seeds 10 --seed 5 --threads 2", folder);
    EXPECT_NE(later.out.find("not on 5, 6, 7, 8, 9, ...\n"), std::string::npos) << later.out;
    EXPECT_NE(later.out.find("  naive play on 5 seeds (5 to 9):\n"), std::string::npos) << later.out;
    const testing::ToolRun still =
        testing::runRoomsTool("probe " + rooms + " 37 --naive-only --segments 2 --threads 2", folder);
    EXPECT_NE(still.out.find("  seeds: no monster draws from the seed; every seed plays alike\n"), std::string::npos)
        << still.out;
}

TEST(ProbeTool, NamesTheOpeningsProvenLost) {
    testing::ScratchFolder folder("probe-pit");
    const std::string rooms = folder.path("pit.dat");
    const std::string fixture = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/pot-pit.room";
    ASSERT_EQ(testing::runRoomsTool("build " + fixture + " -o " + rooms, folder).code, 0);
    const testing::ToolRun run = testing::runRoomsTool(
        "probe " + rooms + " 1 --tutorials 0 --budget 2 --segments 2 --dead-ends 50 --threads 2", folder);
    EXPECT_EQ(run.code, 1) << run.err;
    EXPECT_EQ(verdicts(run.out), (std::vector<std::string>{"room 1 \"Pit\": dead end", "probe: 1 room, 1 flagged: 1"}))
        << run.out;
    EXPECT_NE(run.out.find("  dead end: the room cannot be won after H*4, K H*4\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  dead ends: 12120 openings, "), std::string::npos) << run.out;
    // Each search says on standard error what it found.
    EXPECT_NE(run.err.find("probe: room 1: on from H*4: none after "), std::string::npos) << run.err;
    // Without searches nothing is proven, and naive-only leaves dead ends out.
    const testing::ToolRun unsearched =
        testing::runRoomsTool("probe " + rooms + " 1 --tutorials 0 --budget 2 --segments 2 --dead-ends 0", folder);
    EXPECT_EQ(unsearched.code, 0) << unsearched.out;
    EXPECT_EQ(unsearched.out.find("dead end"), std::string::npos) << unsearched.out;
}

// The heavy checks on the second edition (minutes on four threads): run by
// the test second_edition_dead_ends when the build is configured with
// -DZEMBRILOTE_SLOW_TESTS=ON.
TEST(ProbeTool, DISABLED_ProvesKickstartsNaturalOpeningLost) {
    testing::ScratchFolder folder("probe-kickstart");
    const std::string rooms = secondEdition(folder);
    // The whole search alone, as the probe runs it; the proof takes some 21 million states.
    const testing::ToolRun from = testing::runRoomsTool(
        "solve " + rooms + " 37 --from 'J*4 L*8 T' --threads 4 --max-width 0 --max-memory 4096", folder);
    EXPECT_EQ(from.code, 1) << from.err;
    EXPECT_TRUE(from.out.starts_with("{\"result\":\"none\",")) << from.out;
    EXPECT_NE(from.err.find("every state was explored"), std::string::npos) << from.err;

    const testing::ToolRun probe =
        testing::runRoomsTool("probe " + rooms + " 37 --budget 1 --segments 2 --dead-ends 1 --threads 4", folder);
    EXPECT_EQ(probe.code, 1) << probe.err;
    EXPECT_EQ(verdicts(probe.out).front(), "room 37 \"Kickstart\": dead end") << probe.out;
    EXPECT_NE(probe.out.find("  dead end: the room cannot be won after J*3 L T\n"), std::string::npos) << probe.out;

    // Three held keys break Stone Cold on seed 1.
    const testing::ToolRun stone =
        testing::runRoomsTool("probe " + rooms + " 24 --naive-only --naive-seeds 1 --threads 4", folder);
    EXPECT_EQ(verdicts(stone.out).front(), "room 24 \"Stone Cold\": falls to naive play; rests on luck") << stone.out;
    EXPECT_NE(stone.out.find("  three segments: 202 of 540000 strings solve, e.g. H*3 J*48 L*39\n"), std::string::npos)
        << stone.out;
}

}  // namespace
}  // namespace zem
