// The hint search without a window: the way from a room part-way through,
// checked by playing it on; the marks of its first moves; a room proven lost
// (Kickstart after its fatal opening); nothing found in time; a search
// cancelled; and the search on its own thread giving the same answer.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "playfield/room_record.h"
#include "playfield/room_source.h"
#include "rules/headless_player.h"
#include "shell/hint_search.h"
#include "solver/entry_play.h"
#include "tests/engine/room_fixtures.h"
#include "world/world.h"

namespace zem {
namespace {

using test::floorRoom;

std::vector<std::uint8_t> steps(std::string_view text) {
    std::vector<std::uint8_t> codes;
    std::string message;
    EXPECT_TRUE(parseSteps(text, codes, message)) << message;
    return codes;
}

// The room as the game's loop leaves it once the player has played these
// entries: set up as play does, each entry taken at a step at rest, and the
// step whose input phase found none left run whole.
std::unique_ptr<World> playedUpTo(const RoomData& data, std::string_view entries) {
    auto w = std::make_unique<World>();
    std::unique_ptr<World> at;
    const std::vector<std::uint8_t> codes = steps(entries);
    HeadlessOptions options;
    options.afterStep = [&](World& now, int step, std::int64_t&) {
        if (!at && (codes.empty() || (step > 0 && !now.recorder.replaying))) at = std::make_unique<World>(now);
        return -1;
    };
    options.maxSteps = 2000;
    playHeadless(*w, data, codes, options);
    EXPECT_TRUE(at) << "the entries never ran out";
    return at;
}

// Plays the entries on from `from` and says whether they win the room.
bool winsFrom(const World& from, const std::vector<std::uint8_t>& entries) {
    EntryPlayer player;
    int n = 0;
    EntryEnd end = player.startFrom(from, n);
    for (const std::uint8_t e : entries) {
        if (end != EntryEnd::atRest) break;
        end = player.play(e, n);
    }
    return end == EntryEnd::solved;
}

// The first room of a room source, checked by name.
RoomData roomFrom(const std::string& path, const std::string& name) {
    std::ifstream in(std::string(ZEMBRILOTE_SOURCE_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<RoomSource> rooms;
    std::string message;
    EXPECT_TRUE(parseRoomSources(text.str(), path, rooms, message)) << message;
    EXPECT_FALSE(rooms.empty());
    EXPECT_EQ(rooms.empty() ? std::string() : rooms[0].name, name);
    return rooms.empty() ? RoomData{} : rooms[0].data;
}

RoomData kickstart() { return roomFrom("assets/rooms/34-kickstart.room", "Kickstart"); }

HintLimits quick() {
    HintLimits limits;
    limits.seconds = 30;  // never the limit here: the rooms are small or proven at once
    limits.threads = 2;
    return limits;
}

TEST(HintSearch, GivesTheWayFromARoomPartWayThroughAndMarksItsFirstMoves) {
    // The pot at column 20 goes right onto the target at 24; the player
    // starts at column 2 and has walked five cells when it asks.
    const RoomData room = floorRoom("4L.................Q..........", 24);
    const std::unique_ptr<World> from = playedUpTo(room, "L*5");
    const MovingObject& p = from->objects[from->objects.playerIndex()];
    ASSERT_EQ(p.column, 7);

    const HintAnswer answer = findHint(*from, room, quick());
    ASSERT_EQ(answer.verdict, HintVerdict::found);
    EXPECT_TRUE(winsFrom(*from, answer.entries)) << formatSteps(answer.entries);
    // From the start the same room takes the five entries more.
    const std::unique_ptr<World> start = playedUpTo(room, "");
    const HintAnswer whole = findHint(*start, room, quick());
    ASSERT_EQ(whole.verdict, HintVerdict::found);
    EXPECT_EQ(whole.entries.size(), answer.entries.size() + 5) << formatSteps(whole.entries);

    // The first moves, cell after cell to the right, from the cell beside
    // the player on; no more than a hint shows.
    ASSERT_EQ(answer.trail.count, kHintMoves);
    for (int i = 0; i < answer.trail.count; ++i) {
        const HintMark& m = answer.trail.marks[static_cast<std::size_t>(i)];
        EXPECT_EQ(m.kind, HintMark::kStep) << i;
        EXPECT_EQ(m.direction, kRight) << i;
        EXPECT_EQ(m.column, 8 + i) << i;
        EXPECT_EQ(m.row, p.row) << i;
    }
}

TEST(HintSearch, MarksTurnsWaitsAndWhereAThrowGoes) {
    // A spade lies left of the player.
    const RoomData room = floorRoom("4.....@L......................", 0);
    const std::unique_ptr<World> from = playedUpTo(room, "");
    const MovingObject& p = from->objects[from->objects.playerIndex()];
    const auto c = static_cast<std::int16_t>(p.column);
    const auto r = static_cast<std::int16_t>(p.row);
    // H picks the spade up where the player stands (a turn left), N N
    // waits, K goes up a cell, T throws the spade up, L goes right, and the
    // last wait, after the last move, is not marked.
    const HintTrail trail = hintTrailOf(*from, steps("H N N K T L N"));
    const std::vector<HintMark> expected = {
        {HintMark::kStep, kLeft, c, r},
        {HintMark::kWait, kLeft, c, r},
        {HintMark::kStep, kUp, c, static_cast<std::int16_t>(r - 1)},
        {HintMark::kThrow, kUp, c, static_cast<std::int16_t>(r - 2)},  // the cell above, level with its left column
        {HintMark::kStep, kRight, static_cast<std::int16_t>(c + 1), static_cast<std::int16_t>(r - 1)},
    };
    const std::vector<HintMark> got(trail.marks.begin(), trail.marks.begin() + trail.count);
    EXPECT_EQ(got, expected);

    // With nothing carried a throw is only a wait; a throw to the right
    // lands two cells on, beside the two-cell-wide Zembrilote.
    const HintTrail empty = hintTrailOf(*from, steps("T L"));
    ASSERT_EQ(empty.count, 2);
    EXPECT_EQ(empty.marks[0].kind, HintMark::kWait);
    const HintTrail right = hintTrailOf(*from, steps("H L T"));
    ASSERT_EQ(right.count, 3);
    EXPECT_EQ(right.marks[2], (HintMark{HintMark::kThrow, kRight, static_cast<std::int16_t>(c + 3), r}));
}

TEST(HintSearch, KnowsARoomIsLostWhenNoMoveCanWinIt) {
    // Winnable from its start; four steps left and the pot drops into the pit.
    const RoomData pit = roomFrom("tests/fixtures/rooms/pot-pit.room", "Pit");
    const HintAnswer fresh = findHint(*playedUpTo(pit, ""), pit, quick());
    ASSERT_EQ(fresh.verdict, HintVerdict::found);
    EXPECT_FALSE(fresh.trail.empty());
    const HintAnswer late = findHint(*playedUpTo(pit, "H*4"), pit, quick());
    EXPECT_EQ(late.verdict, HintVerdict::lost);
    EXPECT_TRUE(late.trail.empty());
    EXPECT_TRUE(late.entries.empty());

    // A pot boxed in by walls: lost from the start, and from anywhere after.
    RoomData boxed = floorRoom("4L...4Q.4........", 12);
    test::put(boxed, 1, 24, "4....4..4........");
    test::put(boxed, 1, 23, "4....4..4........");
    for (const char* opening : {"", "L*2", "L*3 K*2 N*4"}) {
        const HintAnswer answer = findHint(*playedUpTo(boxed, opening), boxed, quick());
        EXPECT_EQ(answer.verdict, HintVerdict::lost) << opening;
        EXPECT_TRUE(answer.trail.empty()) << opening;
    }
}

TEST(HintSearch, SaysNothingFoundWhenTimeRunsOutOrTheSearchIsCancelled) {
    // Kickstart from its start is far beyond a fraction of a second.
    const RoomData room = kickstart();
    const std::unique_ptr<World> start = playedUpTo(room, "");
    HintLimits brief = quick();
    brief.seconds = 0.3;
    const HintAnswer late = findHint(*start, room, brief);
    EXPECT_EQ(late.verdict, HintVerdict::notFound);
    EXPECT_TRUE(late.entries.empty());

    const std::atomic<bool> cancelled{true};
    const RoomData easy = floorRoom("4L.....Q.........", 10);
    EXPECT_EQ(findHint(*playedUpTo(easy, ""), easy, quick(), true, &cancelled).verdict, HintVerdict::notFound);
}

// The longer look is the whole search alone, and has time of its own: it
// answers where the few seconds ran out (here: none at all).
TEST(HintSearch, ALongerLookAnswersWhereTheFewSecondsRanOut) {
    HintLimits none = quick();
    none.seconds = 0;
    const RoomData pit = roomFrom("tests/fixtures/rooms/pot-pit.room", "Pit");
    const std::unique_ptr<World> late = playedUpTo(pit, "H*4");
    EXPECT_EQ(findHint(*late, pit, none).verdict, HintVerdict::notFound);
    EXPECT_EQ(findHint(*late, pit, none, true).verdict, HintVerdict::lost);
    const RoomData easy = floorRoom("4L.....Q.........", 10);
    const std::unique_ptr<World> start = playedUpTo(easy, "");
    EXPECT_EQ(findHint(*start, easy, none).verdict, HintVerdict::notFound);
    const HintAnswer found = findHint(*start, easy, none, true);
    ASSERT_EQ(found.verdict, HintVerdict::found);
    EXPECT_TRUE(winsFrom(*start, found.entries));
    EXPECT_FALSE(found.trail.empty());
}

// What only the longer look proves: Kickstart with its bomb thrown from the
// ledge at once (J*4 L*8 T) has a bomb left, and every place and moment to
// throw it must be tried (21 million states, a minute of processor time).
// Too slow for every test run and for the sanitizer build: configured with
// ZEMBRILOTE_SLOW_TESTS, ctest runs it as hint_kickstart_proof.
TEST(HintSearch, DISABLED_ALongerLookProvesKickstartLostAfterItsHastyOpening) {
    const RoomData room = kickstart();
    const std::unique_ptr<World> dead = playedUpTo(room, "J*4 L*8 T");
    HintLimits limits;
    limits.seconds = 1;
    limits.deepSeconds = 600;  // never the limit: a slow build on few processors takes long
    EXPECT_EQ(findHint(*dead, room, limits).verdict, HintVerdict::notFound) << "not in a hint's few seconds";
    const HintAnswer answer = findHint(*dead, room, limits, true);
    EXPECT_EQ(answer.verdict, HintVerdict::lost);
    EXPECT_TRUE(answer.trail.empty());
}

TEST(HintSearch, OnItsOwnThreadGivesTheSameAnswerAndReadsTheRoomOnlyAtTheStart) {
    const RoomData room = floorRoom("4L.................Q..........", 24);
    std::unique_ptr<World> from = playedUpTo(room, "L*3");
    RoomData data = room;
    BackgroundHintSearch search(data, quick());
    search.start(*from, false);
    // The room in play and the record in memory may change meanwhile.
    const std::unique_ptr<World> kept = std::make_unique<World>(*from);
    from->objects.objectCount = 0;
    data = RoomData{};
    for (int i = 0; i < 3000 && !search.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(search.done());
    const HintAnswer answer = search.take();
    ASSERT_EQ(answer.verdict, HintVerdict::found);
    EXPECT_EQ(answer.entries, findHint(*kept, room, quick()).entries);

    // Cancelled at once, then asked again: the second answer is whole.
    search.start(*kept, false);
    search.cancel();
    search.start(*kept, false);
    for (int i = 0; i < 3000 && !search.done(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(search.done());
    EXPECT_EQ(search.take().entries, answer.entries);
}

}  // namespace
}  // namespace zem

