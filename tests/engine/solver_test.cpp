// The room solver: shortest solutions checked against every string of
// entries, the same answer on any number of threads, the limits it gives up
// at, a room it proves unsolvable, and the old rooms whose faults it was
// built to find.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/lost_state.h"
#include "solver/search.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/rooms_tool_run.h"
#include "world/world.h"

namespace zem {
namespace {

using test::fixtureRooms;

// A walled room whose floor is row 27; rows of text from firstRow down.
RoomData walledRoom(std::initializer_list<std::string_view> rows, int firstRow) {
    RoomData data;
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const bool wall = r == 1 || r >= kRoomRows - 1 || c == 1 || c == kRoomColumns;
            data.setGridChar(c, r, wall ? '4' : '.');
        }
    }
    int row = firstRow;
    for (std::string_view text : rows) test::put(data, 1, row++, text);
    storeRoomCheck(data);
    return data;
}

// Objects (two cells square, by their top-left cell) standing on the floor,
// with the target in the floor at targetColumn; upper rows above them.
RoomData pushRoom(std::string_view objects, int targetColumn, std::initializer_list<std::string_view> upper = {}) {
    RoomData data = walledRoom(upper, 25 - static_cast<int>(upper.size()));
    test::put(data, 1, 25, objects);
    data.setGridChar(targetColumn, kRoomRows - 1, 'A');
    storeRoomCheck(data);
    return data;
}

HeadlessOutcome replay(const RoomData& data, const std::vector<std::uint8_t>& steps, std::uint32_t seed = 1) {
    auto w = std::make_unique<World>();
    HeadlessOptions options;
    options.seed = seed;
    return playHeadless(*w, data, steps, options);
}

using test::stepsOf;

std::vector<std::uint8_t> joined(std::vector<std::uint8_t> first, const std::vector<std::uint8_t>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// Whether steps solve the room before another entry is wanted: a "Q"
// after them ends the room when it is taken.
bool solvesWithin(const RoomData& data, std::vector<std::uint8_t> steps) {
    steps.push_back(kStepQuit);
    return replay(data, steps).result == HeadlessResult::solved;
}

// The fewest entries of any string of H J K L T N that solves the room, by
// trying every one up to limit; 0 when none does.
int bruteForceShortest(const RoomData& data, int limit) {
    const std::uint8_t codes[] = {kStepLeft, kStepDown, kStepUp, kStepRight, kStepThrow, kStepNone};
    for (int length = 1; length <= limit; ++length) {
        std::vector<int> digits(static_cast<std::size_t>(length), 0);
        for (;;) {
            std::vector<std::uint8_t> steps;
            for (const int d : digits) steps.push_back(codes[d]);
            if (solvesWithin(data, steps)) return length;
            std::size_t k = 0;
            while (k < digits.size() && ++digits[k] == 6) digits[k++] = 0;
            if (k == digits.size()) break;
        }
    }
    return 0;
}

SolveOptions quick(int threads = 2) {
    SolveOptions options;
    options.maxSeconds = 60;
    options.threads = threads;
    return options;
}

TEST(Solver, FindsTheShortestSolutionThatEveryStringConfirms) {
    struct Case {
        const char* what;
        RoomData data;
    };
    // Pots are two cells wide; the player stands two cells wide too.
    const Case cases[] = {
        {"pot beside the player, pushed right", pushRoom("4....L.Q.........", 10)},
        {"walk up to the pot first", pushRoom("4L.....Q.........", 10)},
        {"pushed left, the other way", pushRoom("4.........Q.L....", 7)},
    };
    for (const Case& c : cases) {
        const SolveOutcome o = solveRoom(c.data, quick());
        ASSERT_EQ(o.result, SolveResult::solved) << c.what << ": " << o.why;
        const int shortest = bruteForceShortest(c.data, o.entries);
        EXPECT_EQ(o.entries, shortest) << c.what << ": " << formatSteps(o.solution);
        EXPECT_EQ(static_cast<int>(o.solution.size()), o.entries) << c.what;
        const HeadlessOutcome r = replay(c.data, o.solution);
        EXPECT_EQ(r.result, HeadlessResult::solved) << c.what;
        EXPECT_EQ(r.steps, o.steps) << c.what;
        EXPECT_GT(o.states, 0) << c.what;
    }
}

TEST(Solver, GivesTheSameAnswerOnAnyNumberOfThreads) {
    // The old "Hot Air" room: big enough that every thread takes chunks.
    const std::vector<RoomSource> rooms = fixtureRooms("old-05-hot-air.room");
    ASSERT_EQ(rooms.size(), 1u);
    const SolveOutcome one = solveRoom(rooms[0].data, quick(1));
    const SolveOutcome three = solveRoom(rooms[0].data, quick(3));
    ASSERT_EQ(one.result, SolveResult::solved) << one.why;
    EXPECT_EQ(one.solution, three.solution);
    EXPECT_EQ(one.states, three.states);
    EXPECT_EQ(one.steps, three.steps);
}

TEST(Solver, SaysNoneWhenEveryStateIsExploredAndGivesUpAtItsLimits) {
    // A pot boxed in by walls can never reach the target.
    const RoomData boxed = pushRoom("4L...4Q.4........", 12, {"4....4..4........", "4....4..4........"});
    const SolveOutcome none = solveRoom(boxed, quick());
    EXPECT_EQ(none.result, SolveResult::none);
    EXPECT_EQ(none.why, "every state was explored");
    EXPECT_TRUE(none.solution.empty());

    const RoomData far = pushRoom("4L..........................Q...........", 36);
    SolveOptions shortOnEntries = quick();
    shortOnEntries.maxEntries = 5;
    const SolveOutcome cut = solveRoom(far, shortOnEntries);
    EXPECT_EQ(cut.result, SolveResult::none);
    EXPECT_EQ(cut.why, "the entry limit");

    const std::vector<RoomSource> rooms = fixtureRooms("old-26-breakthrough.room");
    ASSERT_EQ(rooms.size(), 1u);
    SolveOptions tight = quick();
    tight.maxWidth = 0;
    tight.maxMemoryBytes = std::size_t{64} << 20;
    const SolveOutcome memory = solveRoom(rooms[0].data, tight);
    EXPECT_EQ(memory.result, SolveResult::gaveUp);
    EXPECT_EQ(memory.why, "stopped at the memory limit");
    SolveOptions brief = quick();
    brief.maxSeconds = 0.3;
    const SolveOutcome time = solveRoom(rooms[0].data, brief);
    EXPECT_EQ(time.result, SolveResult::gaveUp);
    EXPECT_EQ(time.why, "stopped at the time limit");
    EXPECT_LT(time.seconds, 3.0);
}

TEST(Solver, FindsTheOldBreakthroughShortcutByNarrowingTheSearch) {
    // Stored: 174 entries, the bomb and the crusher. Flying down the shaft
    // into the big rock takes 75 (K*10 L*25 J*40); the search must do as well.
    const std::vector<RoomSource> rooms = fixtureRooms("old-26-breakthrough.room");
    ASSERT_EQ(rooms.size(), 1u);
    SolveOptions options = quick();
    options.maxWidth = 5000;
    options.maxMemoryBytes = std::size_t{64} << 20;  // the whole search, last, stops here
    options.maxSeconds = 600;  // never the limit: each narrowed search gets a share, even in a slow build
    const SolveOutcome o = solveRoom(rooms[0].data, options);
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_LE(o.entries, 75) << formatSteps(o.solution);
    EXPECT_GT(o.narrowedAt, 0);
    EXPECT_EQ(o.why, "looking for a shorter solution: stopped at the memory limit");
    EXPECT_TRUE(solvesWithin(rooms[0].data, o.solution)) << formatSteps(o.solution);
    const HeadlessOutcome r = replay(rooms[0].data, o.solution);
    EXPECT_EQ(r.steps, o.steps);

    // A room small enough never to narrow has its solution proven shortest.
    const SolveOutcome small = solveRoom(pushRoom("4L.....Q.........", 10), options);
    EXPECT_EQ(small.narrowedAt, 0);
}

TEST(Solver, StartsFromTheSeedAndTheStepsGiven) {
    // Room 1: a pot that four pushes left drop into a pit it never leaves.
    // Room 2: the same with a spider, whose wandering draws on the seed.
    const std::vector<RoomSource> rooms = fixtureRooms("pot-pit.room");
    ASSERT_EQ(rooms.size(), 2u);
    struct Case {
        int room;
        std::uint32_t seed;
        const char* from;
        SolveResult result;
        int entries;  // of the solution from there on
        const char* why;
    };
    const Case cases[] = {
        {1, 1, "", SolveResult::solved, 18, ""},
        {1, 1, "H", SolveResult::solved, 17, ""},         // the same way on
        {1, 1, "H*3", SolveResult::solved, 19, ""},       // the pot on the pit's edge: still pushed back
        {1, 1, "H*4", SolveResult::none, 0, "every state was explored"},  // in the pit
        {1, 1, "H*4 L*3", SolveResult::none, 0, "every state was explored"},
        {2, 1, "H K*2 H*4 J L*2", SolveResult::solved, 10, ""},
        {2, 2, "H K*2 H*4 J L*2", SolveResult::solved, 8, ""},
        {2, 3, "H K*2 H*4 J L*2", SolveResult::solved, 7, ""},
    };
    for (const Case& c : cases) {
        const std::string what = "room " + std::to_string(c.room) + " seed " + std::to_string(c.seed) + " from \"" +
                                 c.from + "\"";
        const RoomData& data = rooms[static_cast<std::size_t>(c.room - 1)].data;
        SolveOptions options = quick();
        options.seed = c.seed;
        options.startSteps = stepsOf(c.from);
        const SolveOutcome o = solveRoom(data, options);
        ASSERT_EQ(o.result, c.result) << what << ": " << o.why << " " << formatSteps(o.solution);
        EXPECT_EQ(o.why, c.why) << what;
        EXPECT_EQ(o.entries, c.entries) << what << ": " << formatSteps(o.solution);
        if (c.result != SolveResult::solved) {
            EXPECT_TRUE(o.solution.empty()) << what;
            continue;
        }
        EXPECT_EQ(o.narrowedAt, 0) << what;  // small enough to be proven shortest
        // The opening and then the solution replay through play, with the seed.
        const std::vector<std::uint8_t> whole = joined(options.startSteps, o.solution);
        const HeadlessOutcome r = replay(data, whole, c.seed);
        EXPECT_EQ(r.result, HeadlessResult::solved) << what;
        EXPECT_EQ(r.steps, o.steps) << what;
        EXPECT_EQ(r.entries, static_cast<int>(whole.size())) << what;
    }
    // A pot sunk in the pit is seen as lost at once: the search from there
    // is over without walking the Zembrilote round the room (709 states
    // without that), and the whole search from the start keeps out of it.
    SolveOptions sunk = quick();
    sunk.startSteps = stepsOf("H*4");
    const SolveOutcome fromPit = solveRoom(rooms[0].data, sunk);
    EXPECT_EQ(fromPit.result, SolveResult::none) << fromPit.why;
    EXPECT_LE(fromPit.states, 6);  // about the start of each search
    SolveOptions whole = quick();
    whole.maxWidth = 0;
    EXPECT_LT(solveRoom(rooms[0].data, whole).states, 3000);  // 3447 with every sunk pot's walk

    // The seed is what the spider drew from: seed 3's way is lost to it under seed 1.
    SolveOptions three = quick();
    three.seed = 3;
    three.startSteps = stepsOf("H K*2 H*4 J L*2");
    const SolveOutcome o = solveRoom(rooms[1].data, three);
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_NE(replay(rooms[1].data, joined(three.startSteps, o.solution), 1).result, HeadlessResult::solved);
}

TEST(Solver, SolvesFromARoomInPlayAndStopsWhenCancelled) {
    const std::vector<RoomSource> rooms = fixtureRooms("pot-pit.room");
    ASSERT_EQ(rooms.size(), 2u);
    const RoomData& data = rooms[1].data;
    // The world as the game leaves it between two steps, part way through
    // the opening (the Zembrilote between cells): the search takes over at
    // the next step at rest, and its solution plays on from the same world.
    const std::vector<std::uint8_t> openingSteps = stepsOf("H K*2 H*4 J L*2");
    auto start = std::make_unique<World>();
    HeadlessOptions options;
    options.seed = 2;
    options.maxSteps = 20;
    int taken = 0;
    options.observe = [&taken](const World& w) { taken = w.recorder.stepPosition - 1; };
    const HeadlessOutcome opening = playHeadless(*start, data, openingSteps, options);
    ASSERT_EQ(opening.result, HeadlessResult::unsolved);
    ASSERT_FALSE(start->objects[start->objects.playerIndex()].atCellBoundary()) << "pick a step between cells";
    const auto before = std::make_unique<World>(*start);
    const SolveOutcome o = solveFrom(*start, data, quick());
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_EQ(o.narrowedAt, 0);
    EXPECT_TRUE(start->objects[start->objects.playerIndex()] == before->objects[before->objects.playerIndex()]);
    EXPECT_EQ(start->rules, before->rules);  // read, never changed
    // The entries taken by then and the solution: the same play from the start.
    const std::vector<std::uint8_t> whole =
        joined(std::vector<std::uint8_t>(openingSteps.begin(), openingSteps.begin() + taken), o.solution);
    const HeadlessOutcome r = replay(data, whole, 2);
    EXPECT_EQ(r.result, HeadlessResult::solved) << taken << " then " << formatSteps(o.solution);
    EXPECT_EQ(r.steps, options.maxSteps + o.steps);

    // A cancelled search ends at once with the best it has: nothing here.
    std::atomic<bool> cancel{true};
    SolveOptions cancelled = quick();
    cancelled.cancel = &cancel;
    const std::vector<RoomSource> big = fixtureRooms("old-26-breakthrough.room");
    ASSERT_EQ(big.size(), 1u);
    const SolveOutcome stopped = solveRoom(big[0].data, cancelled);
    EXPECT_EQ(stopped.result, SolveResult::gaveUp);
    EXPECT_EQ(stopped.why, "stopped on request");
    EXPECT_LT(stopped.seconds, 1.0);
}

TEST(Solver, DropsOnlyStatesWhoseEveryPotIsSunkForGood) {
    struct Case {
        const char* what;
        RoomData data;
        bool lost;
    };
    // Walls three cells high box the pot in at columns 7 and 8.
    const std::initializer_list<std::string_view> box = {"4....4..4........", "4....4..4........"};
    const Case cases[] = {
        {"boxed in, the target outside", pushRoom("4L...4Q.4........", 12, box), true},
        {"boxed in, a bomb that may blow the box open", pushRoom("4L..J4Q.4........", 12, box), false},
        {"a stretch of floor that holds the target", pushRoom("4L...4Q...4......", 9, {"4....4....4......", "4....4....4......"}),
         false},
        {"open floor", pushRoom("4L.....Q.........", 10), false},
        {"a gap in the floor it may fall into", [] {
             RoomData d = pushRoom("4L...4Q...4......", 12, {"4....4....4......", "4....4....4......"});
             d.setGridChar(10, kRoomRows - 1, '.');
             storeRoomCheck(d);
             return d;
         }(),
         false},
    };
    for (const Case& c : cases) {
        auto w = std::make_unique<World>();
        startHeadlessRoom(*w, c.data, {});
        EXPECT_EQ(provablyLost(*w), c.lost) << c.what;
    }
}

TEST(Solver, FindsTheOldHotAirRoomFallsToHoldingRight) {
    const std::vector<RoomSource> rooms = fixtureRooms("old-05-hot-air.room");
    ASSERT_EQ(rooms.size(), 1u);
    const SolveOutcome o = solveRoom(rooms[0].data, quick());
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_EQ(formatSteps(o.solution), "L*28");
    EXPECT_LT(o.entries, static_cast<int>(rooms[0].steps.size()));
}

std::string lastLine(const std::string& text) {
    std::istringstream in(text);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

TEST(SolveTool, PrintsProgressAndTheOutcomeLastAndTheSolutionReplays) {
    testing::ScratchFolder folder("solve");
    const std::string rooms = folder.path("rooms.dat");
    const std::string fixture = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/old-05-hot-air.room";
    ASSERT_EQ(testing::runRoomsTool("build " + fixture + " -o " + rooms, folder).code, 0);

    const testing::ToolRun solved = testing::runRoomsTool("solve " + rooms + " 1 --threads 2", folder);
    EXPECT_EQ(solved.code, 0) << solved.err;
    const std::string outcome = lastLine(solved.out);
    EXPECT_EQ(outcome.rfind("{\"result\":\"solved\",\"entries\":28,\"steps\":85,\"states\":", 0), 0u) << outcome;
    EXPECT_NE(outcome.find(",\"solution\":\"L*28\"}"), std::string::npos) << outcome;
    const testing::ToolRun replayed = testing::runRoomsTool("play " + rooms + " 1 --steps 'L*28'", folder);
    EXPECT_EQ(replayed.code, 0);
    EXPECT_EQ(lastLine(replayed.out).rfind("{\"result\":\"solved\",\"steps\":85,\"entries\":28", 0), 0u);

    const testing::ToolRun cut = testing::runRoomsTool("solve " + rooms + " 1 --max-entries 20", folder);
    EXPECT_EQ(cut.code, 1);
    EXPECT_EQ(lastLine(cut.out).rfind("{\"result\":\"none\",\"entries\":0,\"steps\":0,", 0), 0u) << cut.out;
    EXPECT_NE(lastLine(cut.out).find("\"solution\":\"\"}"), std::string::npos) << cut.out;
    EXPECT_NE(cut.err.find("the entry limit"), std::string::npos) << cut.err;

    struct Bad {
        const char* args;
        int code;  // 2: the command line is wrong; 1: the file does not hold it
        const char* says;
    };
    const Bad bad[] = {
        {"", 2, "usage: solve FILE N"},
        {"1 --threads", 2, "--threads needs a value"},
        {"1 --threads 0", 2, "--threads: \"0\" is not a positive number"},
        {"1 --max-seconds -1", 2, "--max-seconds: \"-1\" is not a positive number"},
        {"1 --fast", 2, "usage: solve FILE N"},
        {"2", 1, "holds rooms 1..1"},
    };
    for (const Bad& b : bad) {
        const testing::ToolRun run = testing::runRoomsTool("solve " + rooms + " " + b.args, folder);
        EXPECT_EQ(run.code, b.code) << b.args;
        EXPECT_NE(run.err.find(b.says), std::string::npos) << b.args << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << b.args;
    }
}


TEST(SolveTool, SearchesFromTheStepsGivenWithTheSeedGiven) {
    testing::ScratchFolder folder("solve-from");
    const std::string rooms = folder.path("rooms.dat");
    const std::string fixture = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/pot-pit.room";
    ASSERT_EQ(testing::runRoomsTool("build " + fixture + " -o " + rooms, folder).code, 0);
    struct Case {
        const char* args;  // after FILE
        int code;
        const char* outcome;   // how the last line starts
        const char* solution;  // of the JSON
        const char* says;      // on standard error
        const char* replay;    // play's options that replay the solve ("": none)
    };
    const Case cases[] = {
        {"1 --from H", 0, "{\"result\":\"solved\",\"entries\":17,\"steps\":55,", "K*2 H*4 J L*10",
         "no solution has fewer entries", "--steps 'H K*2 H*4 J L*10'"},
        {"1 --from 'H*4'", 1, "{\"result\":\"none\",\"entries\":0,\"steps\":0,", "", "every state was explored", ""},
        {"2 --seed 3 --from 'H K*2 H*4 J L*2'", 0, "{\"result\":\"solved\",\"entries\":7,\"steps\":52,",
         "L J L*5", "no solution has fewer entries", "--seed 3 --steps 'H K*2 H*4 J L*2 L J L*5'"},
        {"2 --seed 1 --from 'H K*2 H*4 J L*2'", 0, "{\"result\":\"solved\",\"entries\":10,\"steps\":59,",
         "J*2 L H L*6", "no solution has fewer entries", "--steps 'H K*2 H*4 J L*2 J*2 L H L*6'"},
    };
    for (const Case& c : cases) {
        const testing::ToolRun run = testing::runRoomsTool("solve " + rooms + " " + c.args + " --threads 2", folder);
        EXPECT_EQ(run.code, c.code) << c.args << ": " << run.err;
        const std::string outcome = lastLine(run.out);
        EXPECT_EQ(outcome.rfind(c.outcome, 0), 0u) << c.args << ": " << outcome;
        EXPECT_NE(outcome.find(",\"solution\":\"" + std::string(c.solution) + "\"}"), std::string::npos)
            << c.args << ": " << outcome;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        if (*c.replay == 0) continue;
        const std::string room = std::string(c.args).substr(0, 1);
        const testing::ToolRun replayed = testing::runRoomsTool("play " + rooms + " " + room + " " + c.replay, folder);
        EXPECT_EQ(replayed.code, 0) << c.replay << ": " << replayed.out;
    }
    // Another seed, another spider: seed 3's solve is lost under seed 1.
    EXPECT_EQ(testing::runRoomsTool("play " + rooms + " 2 --steps 'H K*2 H*4 J L*2 L J L*5'", folder).code, 1);

    struct Bad {
        const char* command;
        const char* says;
    };
    const Bad bad[] = {
        {"solve ROOMS 1 --seed", "--seed needs a value"},
        {"solve ROOMS 1 --seed -1", "--seed: \"-1\" is not a number from 0 to 4294967295"},
        {"solve ROOMS 1 --seed 4294967296", "--seed: \"4294967296\" is not a number from 0 to 4294967295"},
        {"solve ROOMS 1 --seed 1x", "--seed: \"1x\" is not a number"},
        {"solve ROOMS 1 --from 'H X'", "--from: unknown step \"X\""},
        {"play ROOMS 1 --seed two", "--seed: \"two\" is not a number from 0 to 4294967295"},
    };
    for (const Bad& b : bad) {
        std::string command = b.command;
        command.replace(command.find("ROOMS"), 5, rooms);
        const testing::ToolRun run = testing::runRoomsTool(command, folder);
        EXPECT_EQ(run.code, 2) << b.command;
        EXPECT_NE(run.err.find(b.says), std::string::npos) << b.command << ": " << run.err;
        EXPECT_TRUE(run.out.empty()) << b.command;
    }
}


std::string builtBreakthrough(const testing::ScratchFolder& folder) {
    const std::string rooms = folder.path("rooms.dat");
    const std::string fixture = std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/old-26-breakthrough.room";
    EXPECT_EQ(testing::runRoomsTool("build " + fixture + " -o " + rooms, folder).code, 0);
    return rooms;
}

TEST(SolveTool, HoldsItsMemoryCapOnAnyNumberOfThreads) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer's shadow memory counts in the process's size; the normal build checks the cap";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer's shadow memory counts in the process's size; the normal build checks the cap";
#endif
#endif
    testing::ScratchFolder folder("solve-memory");
    const std::string rooms = builtBreakthrough(folder);
    constexpr long kCapMb = 64;
    for (const char* threads : {"1", "2", "4"}) {
        testing::RunningTool tool({"solve", rooms, "1", "--max-width", "0", "--max-memory", std::to_string(kCapMb),
                                   "--threads", threads});
        long peakKb = 0;
        const testing::ToolRun run = tool.finish(peakKb);
        EXPECT_EQ(run.code, 1) << threads;
        EXPECT_NE(run.err.find("stopped at the memory limit"), std::string::npos) << threads << ": " << run.err;
        EXPECT_EQ(lastLine(run.out).rfind("{\"result\":\"gave-up\"", 0), 0u) << threads << ": " << run.out;
        // Everything the process holds, within a tenth over the cap; and
        // the search used a fair part of it before it stopped.
        EXPECT_LE(peakKb, kCapMb * 1024 * 11 / 10) << threads << " threads";
        EXPECT_GE(peakKb, kCapMb * 1024 / 2) << threads << " threads";
    }
}

TEST(SolveTool, AnInterruptEndsTheSearchWithItsOutcome) {
    testing::ScratchFolder folder("solve-interrupt");
    const std::string rooms = builtBreakthrough(folder);
    struct Case {
        int signal;
        std::vector<std::string> options;
        const char* ready;  // on standard error before the signal
        int code;
        const char* outcome;
        const char* says;
    };
    const Case cases[] = {
        // A solution found while a wider search looks for a shorter one: it is kept.
        {SIGINT, {}, "best so far", 0, "{\"result\":\"solved\"", "looking for a shorter solution: stopped on request"},
        {SIGTERM, {}, "best so far", 0, "{\"result\":\"solved\"", "looking for a shorter solution: stopped on request"},
        // Nothing found yet: gave up, said as such.
        {SIGINT, {"--max-width", "0"}, "entries deep", 1, "{\"result\":\"gave-up\",\"entries\":0", "stopped on request"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args{"solve", rooms, "1", "--threads", "2", "--max-seconds", "120"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        testing::RunningTool tool(args);
        ASSERT_TRUE(tool.waitForError(c.ready, 100)) << c.ready;
        tool.signal(c.signal);
        long peakKb = 0;
        const testing::ToolRun run = tool.finish(peakKb);
        EXPECT_EQ(run.code, c.code) << c.signal << ": " << run.err;
        const std::string outcome = lastLine(run.out);
        EXPECT_EQ(outcome.rfind(c.outcome, 0), 0u) << c.signal << ": " << outcome;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.signal << ": " << run.err;
        if (c.code != 0) continue;
        const std::string key = "\"solution\":\"";
        const std::size_t at = outcome.find(key);
        ASSERT_NE(at, std::string::npos) << outcome;
        const std::string steps = outcome.substr(at + key.size(), outcome.size() - at - key.size() - 2);
        EXPECT_EQ(testing::runRoomsTool("play " + rooms + " 1 --steps '" + steps + "'", folder).code, 0) << steps;
    }
}

TEST(SolveTool, SaysWhatItTakesAndWhatItNarrowed) {
    testing::ScratchFolder folder("solve-messages");
    const std::string rooms = builtBreakthrough(folder);
    struct Case {
        const char* args;
        const char* says;    // on standard error ("": nothing in particular)
        const char* never;   // never on standard error
    };
    const Case cases[] = {
        // Counts past what can be used are taken as the most.
        {"--max-memory 99999999999 --max-seconds 0.3", "stopped at the time limit", "not a positive number"},
        {"--max-entries 99999999999 --max-seconds 0.3", "stopped at the time limit", "not a positive number"},
        {"--max-width 18446744073709551616 --max-seconds 0.3", "stopped at the time limit", "not a positive number"},
        // Given up before any solution: nothing to say about narrowing.
        {"--max-seconds 0.3", "stopped at the time limit", "most promising"},
        // A solution of a narrowed or best-first search says it may not be
        // the shortest (here the best-first one's stays the best).
        {"--max-width 4000 --max-memory 64", "found by a best-first search; a shorter solution may exist", "only the 0 "},
    };
    for (const Case& c : cases) {
        const testing::ToolRun run = testing::runRoomsTool("solve " + rooms + " 1 --threads 2 " + c.args, folder);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << c.args << ": " << run.err;
        EXPECT_EQ(run.err.find(c.never), std::string::npos) << c.args << ": " << run.err;
        EXPECT_FALSE(run.out.empty()) << c.args;
    }
}

}  // namespace
}  // namespace zem
