// The solver's moves of a room at rest and its best-first search over them:
// a walk replaced by placing the Zembrilote must leave the state a real walk
// leaves; the moves are the shortest walks to each object; the search finds
// replayable solutions, the same on any number of threads; and the iron
// block that holds the target's place for good makes a state lost.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "solver/entry_play.h"
#include "solver/lost_state.h"
#include "solver/macro_moves.h"
#include "solver/macro_search.h"
#include "solver/search_start.h"
#include "solver/state_codec.h"
#include "tests/engine/room_fixtures.h"
#include "world/world.h"

namespace zem {
namespace {

using test::stepsOf;

std::string notation(const MacroMoves& m, const MacroMove& move) {
    return formatSteps(std::vector<std::uint8_t>(m.entries(move), m.entries(move) + move.length));
}

RoomData secondEdition(const std::string& file) { return test::fixtureRooms("second-edition/" + file)[0].data; }

TEST(MacroMoves, PlacingTheZembriloteLeavesTheStateAWalkThereLeaves) {
    struct Case {
        const char* what;
        RoomData data;
        const char* before;  // entries played first
    };
    const Case cases[] = {
        {"Stepping Stones at the start", secondEdition("18-stepping-stones.room"), ""},
        {"Stepping Stones, a rock pushed", secondEdition("18-stepping-stones.room"), "H*3 N*6"},
        {"Iron Bridge at the start", secondEdition("04-iron-bridge.room"), ""},
        {"Open Sesame, a bomb carried", secondEdition("05-open-sesame.room"), "L*3"},
    };
    for (const Case& c : cases) {
        EntryPlayer root;
        int steps = 0;
        ASSERT_EQ(root.start(c.data, steps), EntryEnd::atRest) << c.what;
        for (std::uint8_t code : stepsOf(c.before)) ASSERT_EQ(root.play(code, steps), EntryEnd::atRest) << c.what;
        ASSERT_TRUE(roomLooksQuiet(root.world())) << c.what;
        settleLooks(root.world());
        const StateCodec codec(root.world());
        MacroMoves moves;
        moves.generate(root.world());
        ASSERT_FALSE(moves.moves().empty()) << c.what;
        int placed = 0;
        for (const MacroMove& m : moves.moves()) {
            EntryPlayer jump, walk;
            jump.copyFrom(root);
            walk.copyFrom(root);
            int jumpSteps = 0, played = 0;
            const EntryEnd jumped = moves.play(jump, m, true, jumpSteps, played);
            EntryEnd walked = EntryEnd::atRest;
            int walkedEntries = 0;
            for (int k = 0; k < m.length && walked == EntryEnd::atRest; ++k, ++walkedEntries) {
                walked = walk.play(moves.entries(m)[k], steps);
            }
            EXPECT_EQ(jumped, walked) << c.what << ": " << notation(moves, m);
            EXPECT_EQ(played, walkedEntries) << c.what << ": " << notation(moves, m);
            if (jumped != EntryEnd::atRest || walked != EntryEnd::atRest) continue;
            settleLooks(jump.world());
            settleLooks(walk.world());
            std::vector<std::uint64_t> a(codec.words()), b(codec.words());
            codec.capture(jump.world(), a.data());
            codec.capture(walk.world(), b.data());
            EXPECT_EQ(codec.hash(a.data()), codec.hash(b.data())) << c.what << ": " << notation(moves, m);
            placed += m.walk >= 2 ? 1 : 0;
        }
        EXPECT_GT(placed, 0) << c.what << ": no walk was long enough to be placed";
    }
}

TEST(MacroMoves, AreTheShortestWalkToEveryObjectThenOneEntryAtIt) {
    // The Zembrilote at column 2 and a pot at column 8 on an open floor: it
    // pushes the pot from the left, from above and from the right, each by
    // the fewest entries.
    EntryPlayer player;
    int steps = 0;
    ASSERT_EQ(player.start(test::floorRoom("4L.....Q..........", 0), steps), EntryEnd::atRest);
    MacroMoves moves;
    moves.generate(player.world());
    std::vector<std::string> found;
    for (const MacroMove& m : moves.moves()) {
        const std::vector<std::uint8_t> e(moves.entries(m), moves.entries(m) + m.length);
        found.push_back(std::to_string(m.length) + " ending " + std::string(stepNotation(e.back())));
        EXPECT_EQ(m.walk + 1, m.length) << notation(moves, m);
    }
    // Stands whose front holds part of the pot count too: a push needs only
    // one of its two front cells taken by it and no wall in the other.
    EXPECT_EQ(found, (std::vector<std::string>{"5 ending L", "6 ending L", "8 ending J", "9 ending J", "10 ending J",
                                               "12 ending H", "13 ending H"}));
}

TEST(MacroMoves, CountTheRoomQuietOnlyWhenNothingButTheZembriloteCanMove) {
    struct Case {
        const char* what;
        RoomData data;
        bool quiet;
        bool monster;
    };
    auto withPotAt = [](int row) {
        RoomData d = test::floorRoom("4L................", 0);
        test::put(d, 10, row, "Q");
        return d;
    };
    auto withPotOnTheZembrilote = [] {
        RoomData d = test::floorRoom("4L................", 0);
        test::put(d, 2, 23, "Q");
        return d;
    };
    auto withBomb = [] {
        RoomData d = test::floorRoom("4L................", 0);
        test::put(d, 8, 26, "J");
        return d;
    };
    const Case cases[] = {
        {"a pot resting on the floor", test::floorRoom("4L.....Q..........", 0), true, false},
        {"a bomb lying on the floor", withBomb(), true, false},
        {"a pot falling", withPotAt(10), false, false},
        {"a pot resting on the Zembrilote", withPotOnTheZembrilote(), false, false},
        {"a snail", test::floorRoom("4L.....S..........", 0), false, true},
    };
    for (const Case& c : cases) {
        EntryPlayer player;
        int steps = 0;
        ASSERT_EQ(player.start(c.data, steps), EntryEnd::atRest) << c.what;
        EXPECT_EQ(roomLooksQuiet(player.world()), c.quiet) << c.what;
        EXPECT_EQ(monsterLeft(player.world()), c.monster) << c.what;
    }
}

SolveOutcome searchAlone(const RoomData& data, int threads) {
    SearchStart start{data};
    SolveOptions options;
    options.threads = threads;
    options.maxSeconds = 600;  // never the limit, even in a slow build
    options.maxMemoryBytes = std::size_t{512} << 20;
    return macroSearch(start, options);
}

bool replaysToASolve(const RoomData& data, const std::vector<std::uint8_t>& steps) {
    auto w = std::make_unique<World>();
    return playHeadless(*w, data, steps, {}).result == HeadlessResult::solved;
}

TEST(MacroSearch, SolvesSteppingStonesWithinAQuarterOfItsStoredSolution) {
    // The narrowed breadth-first search took minutes over it and found 145
    // entries: the rocks must fill the gap before the pot can cross.
    const std::vector<RoomSource> rooms = test::fixtureRooms("second-edition/18-stepping-stones.room");
    const SolveOutcome o = searchAlone(rooms[0].data, 3);
    ASSERT_EQ(o.result, SolveResult::solved) << o.why;
    EXPECT_LE(o.entries * 4, static_cast<int>(rooms[0].steps.size()) * 5) << formatSteps(o.solution);
    EXPECT_EQ(o.entries, static_cast<int>(o.solution.size()));
    EXPECT_GT(o.narrowedAt, 0);  // never claimed shortest
    EXPECT_TRUE(replaysToASolve(rooms[0].data, o.solution)) << formatSteps(o.solution);
}

TEST(MacroSearch, GivesTheSameAnswerOnAnyNumberOfThreads) {
    for (const char* file : {"04-iron-bridge.room", "05-open-sesame.room"}) {
        const RoomData data = secondEdition(file);
        const SolveOutcome one = searchAlone(data, 1);
        ASSERT_EQ(one.result, SolveResult::solved) << file << ": " << one.why;
        EXPECT_TRUE(replaysToASolve(data, one.solution)) << file;
        for (int threads : {2, 4}) {
            const SolveOutcome more = searchAlone(data, threads);
            EXPECT_EQ(more.solution, one.solution) << file << " on " << threads << " threads";
            EXPECT_EQ(more.states, one.states) << file << " on " << threads << " threads";
        }
    }
}

TEST(LostState, AnIronBlockWalledInOnTheTargetsPlaceLosesTheRoom) {
    // The target in the floor at column 10: a pot would fill columns 10 and
    // 11 of rows 25 and 26. Walls in row 25 box the iron block in. The pot
    // rests on the Zembrilote, off the grid, so it is never sunk itself.
    struct Case {
        const char* what;
        const char* row25;
        bool lost;
    };
    const Case cases[] = {
        {"boxed in on the place", "4L......4Y.4......", true},
        {"one column to spare, still on it", "4L......4Y..4.....", true},
        {"room to push it clear", "4L......4Y...4....", false},
        {"boxed in, but a bomb may blow the box open", "4L.....J4Y.4......", false},
        {"on the place, not boxed in", "4L.......Y........", false},
        {"boxed in beside the place", "4L..........4Y.4..", false},
    };
    for (const Case& c : cases) {
        RoomData data = test::floorRoom(c.row25, 10);
        test::put(data, 2, 23, "Q");
        auto w = std::make_unique<World>();
        startHeadlessRoom(*w, data, {});
        EXPECT_EQ(provablyLost(*w), c.lost) << c.what;
    }
}

}  // namespace
}  // namespace zem
