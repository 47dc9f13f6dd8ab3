// The room solver: shortest solutions checked against every string of
// entries, the same answer on any number of threads, the limits it gives up
// at, a room it proves unsolvable, and the old rooms whose faults it was
// built to find.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/search.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/rooms_tool_run.h"
#include "world/world.h"

namespace zem {
namespace {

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

HeadlessOutcome replay(const RoomData& data, const std::vector<std::uint8_t>& steps) {
    auto w = std::make_unique<World>();
    return playHeadless(*w, data, steps, HeadlessOptions{});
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

std::vector<RoomSource> fixtureRooms(const std::string& name) {
    std::ifstream in(std::string(ZEMBRILOTE_SOURCE_DIR) + "/tests/fixtures/rooms/" + name);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RoomSource> rooms;
    std::string message;
    EXPECT_TRUE(parseRoomSources(text.str(), name, rooms, message)) << message;
    return rooms;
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

}  // namespace
}  // namespace zem
