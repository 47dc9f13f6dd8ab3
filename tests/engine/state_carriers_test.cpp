// The carriers of a room's play state: the restart point, the rewind's
// snapshot and the solver's state codec. Each puts back the rules' parts
// whole (every object's ObjectRules and ObjectPicture, the grid, RoomPlay,
// and for the rewind and the codec RulesState), so a field added to any part
// is carried or these fail. Then the codec on a room with every kind, after
// each step of random play, and what its hash (the merging of states) counts.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "rewind/rewind_history.h"
#include "world/restart_point.h"
#include "solver/state_codec.h"
#include "tests/support/room_fixture.h"
#include "world/world.h"

namespace zem {
namespace {

// Every byte 0 or 1 (a valid bool), and every byte the other under the next
// seed: two fills differ in every field, including one added later.
template <class T>
void fillBytes(T& part, unsigned seed) {
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<unsigned char>((i + seed) & 1u);
    std::memcpy(static_cast<void*>(&part), bytes, sizeof(T));
}

constexpr int kObjects = 7;

void fillWorld(World& w, unsigned seed) {
    for (MovingObject& o : w.objects.objects) {
        fillBytes(o.rulesPart(), seed);
        fillBytes(o.picturePart(), seed);
    }
    w.objects.objectCount = kObjects;
    // Grid values the codec can hold: free cells and solid walls.
    for (std::size_t i = 0; i < w.field.cells.size(); ++i) w.field.cells[i] = ((i + seed) & 1u) != 0 ? 104 : 0;
    fillBytes(w.game.roomPlay(), seed);
    fillBytes(w.rules, seed);
    fillBytes(w.game.input(), seed);
}

struct Parts {
    ObjectTable objects;
    Playfield field;
    RoomPlay room;
    RulesState rules;
    InputState input;
};

Parts partsOf(const World& w) { return {w.objects, w.field, w.game.roomPlay(), w.rules, w.game.input()}; }

TEST(StateCarriers, TheRestartPointPutsBackTheObjectsTheGridAndTheRoomsPlayWhole) {
    auto w = std::make_unique<World>();
    fillWorld(*w, 0);
    const auto before = std::make_unique<Parts>(partsOf(*w));
    takeRestartPoint(*w);
    fillWorld(*w, 1);
    ASSERT_TRUE(restoreRestartPoint(*w));
    EXPECT_TRUE(w->objects == before->objects);
    EXPECT_TRUE(w->field == before->field);
    EXPECT_TRUE(w->game.roomPlay() == before->room);
    // Of the rules' own values only the seed: the footstep count runs on
    // across rooms, the target comes with the room's set-up.
    EXPECT_EQ(w->rules.randomSeed, before->rules.randomSeed);
}

TEST(StateCarriers, TheRewindPutsBackEveryPartWhole) {
    auto w = std::make_unique<World>();
    fillWorld(*w, 0);
    const auto before = std::make_unique<Parts>(partsOf(*w));
    RewindHistory history(RewindLimits{4, 4});
    history.begin(*w, 0);
    fillWorld(*w, 1);
    history.restoreTo(*w, 0);
    EXPECT_TRUE(w->objects == before->objects);
    EXPECT_TRUE(w->field == before->field);
    EXPECT_TRUE(w->game.roomPlay() == before->room);
    EXPECT_TRUE(w->rules == before->rules);
    EXPECT_TRUE(w->game.input() == before->input);
}

TEST(StateCarriers, TheCodecPutsBackEveryObjectTheGridTheRoomsPlayAndTheRulesWhole) {
    auto w = std::make_unique<World>();
    fillWorld(*w, 0);
    // Stored states stand at rest before a step's input: not ended, no key.
    w->game.solved = w->game.roomAborted = false;
    const auto before = std::make_unique<Parts>(partsOf(*w));
    const StateCodec codec(*w);
    std::vector<std::uint64_t> image(codec.words());
    codec.capture(*w, image.data());
    fillWorld(*w, 1);
    codec.apply(image.data(), *w);
    for (int i = 1; i <= kObjects; ++i) EXPECT_TRUE(w->objects[i] == before->objects[i]) << "object " << i;
    EXPECT_EQ(w->objects.objectCount, kObjects);
    EXPECT_TRUE(w->field == before->field);
    EXPECT_TRUE(w->game.roomPlay() == before->room);
    EXPECT_TRUE(w->rules == before->rules);
    // Keys are no part of a stored state: it stands before the input phase.
    EXPECT_EQ(w->game.heldKey, 0);
    EXPECT_EQ(w->game.previousKey, 0);
    EXPECT_EQ(w->game.stepCommand, 0);
}

// Every kind of the room character table, on a floor, with the target.
test::Room everyKind() {
    return test::makeRoom({
        "..........................................",
        ".L..Q..R..Y..B..S..Z..U..W..V..@.J........",
        "..........................................",
        "..........................................",
        ".X...T....P...............................",
        "..........................................",
        "..........................................",
        "..........................................",
        "55555555555555555555A555555555555555555555",
    });
}

std::uint32_t nextTestRandom(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// After each step of random play in a room with every kind: the image put
// into a world that stands elsewhere gives back the whole state.
TEST(StateCarriers, TheCodecRoundTripsEveryStepOfPlayInARoomWithEveryKind) {
    test::Room room = everyKind();
    World& w = room.w();
    const StateCodec codec(w);
    auto elsewhere = std::make_unique<World>(w);
    std::vector<std::uint64_t> image(codec.words());
    test::ScriptedInput input(w);
    const std::int32_t keys[] = {0, 'H', 'J', 'K', 'L', ' ', 'L', 'L', 'H'};
    std::uint32_t random = 0x9E3779B9u;
    for (int i = 0; i < 400; ++i) input.keys.push_back(keys[nextTestRandom(random) % std::size(keys)]);
    int compared = 0;
    for (int step = 0; step < 400 && !w.game.roomAborted && !w.game.solved; ++step) {
        runRoomStep(w, input);
        if (w.game.roomAborted || w.game.solved) break;
        codec.capture(w, image.data());
        codec.apply(image.data(), *elsewhere);
        for (int i = 1; i <= w.objects.objectCount; ++i) {
            ASSERT_TRUE(elsewhere->objects[i] == w.objects[i]) << "step " << step << ", object " << i;
        }
        ASSERT_TRUE(elsewhere->field == w.field) << "step " << step;
        ASSERT_TRUE(elsewhere->game.roomPlay() == w.game.roomPlay()) << "step " << step;
        ASSERT_TRUE(elsewhere->rules == w.rules) << "step " << step;
        // The same image again into the world it came from changes nothing.
        auto again = std::make_unique<World>(*elsewhere);
        codec.apply(image.data(), *again);
        ASSERT_TRUE(again->objects == elsewhere->objects) << "step " << step;
        ++compared;
    }
    EXPECT_GE(compared, 50);
}

std::uint64_t hashOf(const StateCodec& codec, const World& w) {
    std::vector<std::uint64_t> image(codec.words());
    codec.capture(w, image.data());
    return codec.hash(image.data());
}

// What decides the play from here counts for the hash, so states that differ
// in it are never merged; what only the drawing and the sounds read does not,
// so states that differ only in looks are.
TEST(StateCarriers, TheCodecsHashCountsWhatDecidesThePlayAndNotTheLooks) {
    test::Room room = everyKind();
    World& w = room.w();
    test::runSteps(room, 5);
    const StateCodec codec(w);
    const std::uint64_t base = hashOf(codec, w);
    using Change = void (*)(MovingObject&);
    struct Field {
        const char* name;
        Change change;
        bool counts;
    };
    const Field fields[] = {
        {"direction", [](MovingObject& o) { o.direction ^= 1; }, true},
        {"savedDirection", [](MovingObject& o) { o.savedDirection ^= 1; }, true},
        {"ruleClass", [](MovingObject& o) { o.ruleClass ^= 1; }, true},
        {"state", [](MovingObject& o) { o.state ^= 1; }, true},
        {"speed", [](MovingObject& o) { o.speed += 1; }, true},
        {"savedSpeed", [](MovingObject& o) { o.savedSpeed += 1; }, true},
        {"frameCount", [](MovingObject& o) { o.frameCount += 1; }, true},
        {"kind", [](MovingObject& o) { o.kind += 1; }, true},
        {"timer", [](MovingObject& o) { o.timer += 1; }, true},
        {"wanderSteps", [](MovingObject& o) { o.wanderSteps += 1; }, true},
        {"column", [](MovingObject& o) { o.column += 1; }, true},
        {"row", [](MovingObject& o) { o.row += 1; }, true},
        {"subX", [](MovingObject& o) { o.subX += 1; }, true},
        {"subY", [](MovingObject& o) { o.subY += 1; }, true},
        {"bounds", [](MovingObject& o) { o.bounds.left += 1; }, true},
        {"pushed", [](MovingObject& o) { o.pushed ^= 1; }, true},
        {"memo", [](MovingObject& o) { o.memo ^= 1; }, true},
        {"frame", [](MovingObject& o) { o.frame += 1; }, false},
        {"pictureRow", [](MovingObject& o) { o.pictureRow ^= 1; }, false},
        {"needsDraw", [](MovingObject& o) { o.needsDraw ^= 1; }, false},
        {"needsErase", [](MovingObject& o) { o.needsErase ^= 1; }, false},
        {"drawnBounds", [](MovingObject& o) { o.drawnBounds.top += 1; }, false},
        {"priorDrawnBounds", [](MovingObject& o) { o.priorDrawnBounds.top += 1; }, false},
        {"dirtyBounds", [](MovingObject& o) { o.dirtyBounds.top += 1; }, false},
        {"drawnRow", [](MovingObject& o) { o.drawnRow ^= 1; }, false},
        {"drawnFrame", [](MovingObject& o) { o.drawnFrame += 1; }, false},
    };
    const int spider = room.find(kSpin);
    ASSERT_GT(spider, 0);
    for (const Field& f : fields) {
        auto changed = std::make_unique<World>(w);
        f.change(changed->objects[spider]);
        EXPECT_EQ(hashOf(codec, *changed) != base, f.counts) << f.name;
    }
    auto carried = std::make_unique<World>(w);
    carried->game.roomScore += 1;
    EXPECT_NE(hashOf(codec, *carried), base) << "roomScore";
}

// The seed counts while a monster is left to draw from it, the spider too;
// in a room without monsters two seeds play the same and are merged.
TEST(StateCarriers, TheSeedCountsWhileAMonsterDrawsFromIt) {
    struct Case {
        const char* what;
        const char* row;
        bool counts;
    };
    const Case cases[] = {
        {"a spider", ".L....V...........", true},
        {"a snail", ".L....S...........", true},
        {"an alien", ".L....U...........", true},
        {"a crusher", ".L....W...........", true},
        {"only blocks", ".L....Q..R..B.....", false},
    };
    for (const Case& c : cases) {
        test::Room room = test::makeRoom({"..................", c.row, "..................",
                                          "555555555555555555"});
        World& w = room.w();
        const StateCodec codec(w);
        const std::uint64_t seed1 = hashOf(codec, w);
        w.rules.randomSeed += 12345;
        EXPECT_EQ(hashOf(codec, w) != seed1, c.counts) << c.what;
    }
}

}  // namespace
}  // namespace zem
