// The solution recorder and the restart point: filtering at at-rest steps,
// the replay code table, storing into the record and replaying it, the
// 10000-step limit and what the restart point carries.
#include <gtest/gtest.h>

#include "playfield/room_record.h"
#include "rules/random.h"
#include "world/restart_point.h"
#include "world/solution_recorder.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;

// Feeds live commands until the replay runs out, either because the flag is off or because
// filterStep answers with the end mark, which is left out of the result. It needs a replay already
// started; without one it gives an empty list.
std::vector<std::uint8_t> replayAll(World& w) {
    std::vector<std::uint8_t> out;
    while (w.recorder.replaying) {
        const std::int32_t c = filterStep(w, 'L');  // the live command is replaced
        if (c == kEndOfReplay) break;
        out.push_back(static_cast<std::uint8_t>(c));
    }
    return out;
}

TEST(SolutionRecorder, RecordedStepsAreStoredPackedAndReplayed) {
    struct Case {
        std::vector<std::uint8_t> steps;
        std::vector<std::uint8_t> packed;
    };
    // 300 equal steps are more than one count byte can hold, so the run is stored as two pairs,
    // 255 + 45. The K after it keeps the run from being the last thing recorded.
    std::vector<std::uint8_t> run300(300, 'J');
    run300.push_back('K');
    // A packed run is the code plus 128, then its count: four H (72) become 200, 4. Two equal
    // steps stay as two plain bytes. A run that ends the recording keeps its last step apart, so
    // ten zeros become 128, 9 and a plain 0.
    const Case cases[] = {
        {{'H', 'H', 'H', 'H', 0, 0, 'L'}, {200, 4, 0, 0, 76}},
        {std::vector<std::uint8_t>(10, 0), {128, 9, 0}},
        {{'L', 'L'}, {'L', 'L'}},
        {{' '}, {' '}},
        {run300, {128 + 'J', 255, 128 + 'J', 45, 'K'}},
    };
    for (const Case& c : cases) {
        World w;
        startRecording(w);
        EXPECT_EQ(w.rules.randomSeed, 1u);
        for (std::uint8_t code : c.steps) EXPECT_EQ(filterStep(w, code), code) << "recording passes commands on";
        EXPECT_EQ(recordedSteps(w), static_cast<int>(c.steps.size()));
        RoomRecord record;
        ASSERT_TRUE(finishRecording(w, true, record));
        EXPECT_FALSE(w.recorder.recording);
        ASSERT_EQ(record.solutionLength(), static_cast<int>(c.packed.size()));
        const std::vector<std::uint8_t> stored(record.solutionData().begin(),
                                               record.solutionData().begin() + record.solutionLength());
        EXPECT_EQ(stored, c.packed);
        // Any value but 1 will do: it shows that startReplay sets the seed itself and does not
        // merely find the one the recording left.
        w.rules.randomSeed = 77;
        ASSERT_TRUE(startReplay(w, record));
        EXPECT_EQ(w.rules.randomSeed, 1u);
        EXPECT_EQ(replayAll(w), c.steps);
        EXPECT_FALSE(w.recorder.replaying) << "the end of the entries stops the replay";
        // The position counts from 1 and names the next entry, so 1 means the recorder is back at
        // the start.
        EXPECT_EQ(w.recorder.stepPosition, 1);
    }
}

// A recording made after a longer replay (the demo, Show Solution) stores
// its own bytes only: nothing of the old solution is left after them.
TEST(SolutionRecorder, AStoredSolutionCarriesNoLeftoversOfAnEarlierReplay) {
    World w;
    RoomRecord longer;
    startRecording(w);
    // H and L alternate, so there is no run to pack and the stored solution stays longer than 100
    // bytes.
    for (int k = 0; k < 200; ++k) filterStep(w, static_cast<std::uint8_t>(k % 2 ? 'L' : 'H'));
    ASSERT_TRUE(finishRecording(w, true, longer));
    ASSERT_GT(longer.solutionLength(), 100);
    ASSERT_TRUE(startReplay(w, longer));
    replayAll(w);

    startRecording(w);
    for (std::uint8_t code : {'L', 'L', 'J'}) filterStep(w, code);
    RoomRecord record;
    ASSERT_TRUE(finishRecording(w, true, record));
    ASSERT_EQ(record.solutionLength(), 3);
    // Looks at the whole solution area past the stored length, not only at the bytes a replay
    // would read.
    for (std::size_t i = 3; i < record.solutionData().size(); ++i) {
        ASSERT_EQ(record.solutionData()[i], 0) << "byte " << i;
    }
}

// Two ways to store nothing: a step recorded but the answer No, then the answer Yes with no step
// recorded. Both passes share one record, so its old solution must survive both, and the recorder
// goes back to position 1 each time.
TEST(SolutionRecorder, NoAnswerOrNoStepsLeavesTheRecord) {
    RoomRecord record;
    record.setSolutionLength(3);
    record.solutionData()[0] = 'L';
    for (const bool keep : {false, true}) {
        World w;
        startRecording(w);
        if (!keep) filterStep(w, 'H');  // one step, but the answer is No
        EXPECT_FALSE(finishRecording(w, keep, record));
        EXPECT_EQ(record.solutionLength(), 3);
        EXPECT_EQ(record.solutionData()[0], 'L');
        EXPECT_EQ(w.recorder.stepPosition, 1);
    }
}

// Digits and small letters become the codes in use now, for example '2', '5' and 'j' all become J.
// Bytes outside the table, such as 'L', 'p' and 'x', come through unchanged. All the stored bytes
// are below 128, so none is taken for a packed run.
TEST(SolutionRecorder, ReplayTranslatesTheOlderKeyBytes) {
    const std::uint8_t stored[] = {'#', '0', '2', '5', 'j', '4', 'h', '6', 'l', '8', 'k', 'L', 'p', 'x'};
    const std::uint8_t expected[] = {0, ' ', 'J', 'J', 'J', 'H', 'H', 'L', 'L', 'K', 'K', 'L', 'p', 'x'};
    World w;
    ASSERT_TRUE(startReplaySteps(w, stored, static_cast<std::int32_t>(std::size(stored))));
    EXPECT_EQ(replayAll(w), std::vector<std::uint8_t>(std::begin(expected), std::end(expected)));
}

// A negative length counts as no solution, just like zero.
TEST(SolutionRecorder, NoSolutionMeansNoReplay) {
    for (const std::int16_t length : {0, -5}) {
        RoomRecord record;
        record.setSolutionLength(length);
        World w;
        EXPECT_FALSE(startReplay(w, record)) << length;
        EXPECT_FALSE(w.recorder.replaying);
    }
}

TEST(SolutionRecorder, BeyondTenThousandStepsTheRoomEndsAsSolved) {
    World w;
    startRecording(w);
    for (int i = 0; i < kSolutionSteps; ++i) filterStep(w, 0);
    EXPECT_FALSE(w.game.solved);
    // The first step that no longer fits marks the room solved and is not counted, so the recorded
    // steps stay at the limit.
    filterStep(w, 'L');
    EXPECT_TRUE(w.game.solved);
    EXPECT_EQ(recordedSteps(w), kSolutionSteps);
}

TEST(SolutionRecorder, EndOfRoomSolvedSaysWhichEnding) {
    World w;
    EXPECT_EQ(endOfRoomSolved(w), SolvedEnding::credit);
    startRecording(w);
    EXPECT_EQ(endOfRoomSolved(w), SolvedEnding::recordingEnded);
    // Cleared by hand, without finishRecording, so that the replay alone decides the next ending.
    w.recorder.recording = false;
    const std::uint8_t one = 'L';
    startReplaySteps(w, &one, 1);
    EXPECT_EQ(endOfRoomSolved(w), SolvedEnding::replayEnded);
    // The single step was never played, so it is endOfRoomSolved that stopped the replay, not the
    // end of the entries.
    EXPECT_FALSE(w.recorder.replaying);
}

TEST(RestartPoint, RestoresThePlayStateSeedAndPosition) {
    Room room = makeRoom({"4444444", "4L.1.R4", "4....44", "4444444"});
    World& w = room.w();
    startRecording(w);
    filterStep(w, 'L');
    filterStep(w, 'H');
    // Set after startRecording, which puts the seed at 1; 99 can then only come back from the
    // restart point.
    w.rules.randomSeed = 99;
    w.game.roomScore = 7;
    takeRestartPoint(w);
    // Play on: the rock falls nowhere, the wall cell is blasted away, steps recorded.
    w.field.at(4, 2) = 0;
    w.objects[1].column = 9;
    w.game.roomScore = 20;
    filterStep(w, 'K');
    nextRandom(w);
    // Forgets what was drawn so far, so that the events checked below come from the restore alone.
    room.host->clear();
    ASSERT_TRUE(restoreRestartPoint(w));
    // Columns and rows count from 1: the R stands at column 6 of row 2, and the 1 at column 4 of
    // that row is the wall cell with value 101.
    EXPECT_EQ(w.objects[1].column, 6);
    EXPECT_EQ(w.field.at(4, 2), 101);
    EXPECT_EQ(w.game.roomScore, 7);
    EXPECT_EQ(w.rules.randomSeed, 99u);
    EXPECT_EQ(w.recorder.stepPosition, 3) << "the recording goes on after the entries before the point";
    const std::vector<test::HostEvent> stones{{"stone", 1, 4, 2}};
    EXPECT_EQ(room.host->events, stones) << "destructible cells are drawn again";
    // A restart point serves once. The second call finds none, so it returns false and sets the
    // running recording back to position 1 and seed 1.
    EXPECT_FALSE(restoreRestartPoint(w)) << "used up";
    EXPECT_EQ(w.recorder.stepPosition, 1) << "without one a recording starts over";
    EXPECT_EQ(w.rules.randomSeed, 1u);
}

// A wall still standing is on the background as it was drawn with the room;
// drawing it again would lay its shadow over the neighbours drawn after it,
// so the room would look different after every restart.
TEST(RestartPoint, OnlyWallsDestroyedSinceAreDrawnAgain) {
    // Two destructible cells, at (4, 2) and (5, 3). Only the first is blasted after the point is
    // taken, so exactly one stone event may follow.
    Room room = makeRoom({"4444444", "4L.1.R4", "4...144", "4444444"});
    World& w = room.w();
    takeRestartPoint(w);
    w.field.at(4, 2) = 0;  // blasted away; (5, 3) still stands
    room.host->clear();
    ASSERT_TRUE(restoreRestartPoint(w));
    EXPECT_EQ(w.field.at(4, 2), 101);
    EXPECT_EQ(w.field.at(5, 3), 101);
    const std::vector<test::HostEvent> stones{{"stone", 1, 4, 2}};
    EXPECT_EQ(room.host->events, stones);
}

TEST(RestartPoint, StartingAReplayOrRecordingDropsIt) {
    World w;
    takeRestartPoint(w);
    startRecording(w);
    EXPECT_FALSE(w.restartPoint.valid);
    // Taken anew because startRecording has just dropped the first one; otherwise the check after
    // the replay would pass without testing anything.
    takeRestartPoint(w);
    const std::uint8_t one = 'L';
    startReplaySteps(w, &one, 1);
    EXPECT_FALSE(w.restartPoint.valid);
}

}  // namespace
}  // namespace zem
