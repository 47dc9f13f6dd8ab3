// Monsters: turning by the random draw, kills, the crusher and the alien's
// pushes, and the spider's hunt with its exact draws.
#include <gtest/gtest.h>

#include "rules/monsters.h"
#include "rules/object_states.h"
#include "rules/random.h"
#include "tests/support/room_fixture.h"

namespace zem {
namespace {

using test::makeRoom;
using test::Room;
using test::runSteps;
using Sounds = std::vector<std::string>;

// Seeds whose next draw is the n-th value from seed 1: 1878, -3088, 30742.
constexpr std::uint32_t kSeedFor1878 = 1;
constexpr std::uint32_t kSeedForMinus3088 = 123123622u;
constexpr std::uint32_t kSeedFor30742 = 4092594175u;

TEST(Monsters, BlockedWalkerTurnsByTheDraw) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        char monster;
        std::uint8_t startDirection;
        std::uint32_t seed;
        std::uint8_t turnedTo;
    };
    const Case cases[] = {
        // Walking left into the wall, player on the same row.
        {"same row, r > 0", {"4S...L.4", "4.......", "4......4", "44444444"}, 'S', kLeft, kSeedFor1878, kDown},
        {"same row, r <= 0", {"4S...L.4", "4.......", "4......4", "44444444"}, 'S', kLeft, kSeedForMinus3088, kUp},
        // Walking down onto the floor, player to the left: away when r >= 16001.
        {"player left, r high", {"4L...Z.4", "4......4", "44444444"}, 'Z', kDown, kSeedFor30742, kRight},
        {"player left, r low", {"4L...Z.4", "4......4", "44444444"}, 'Z', kDown, kSeedFor1878, kLeft},
        {"player left, r 16000", {"4L...Z.4", "4......4", "44444444"}, 'Z', kDown, test::seedDrawing(16000), kLeft},
        {"player left, r 16001", {"4L...Z.4", "4......4", "44444444"}, 'Z', kDown, test::seedDrawing(16001), kRight},
        // Player right, moving up into the ceiling.
        {"player right", {"4Z...L.4", "4......4", "44444444"}, 'Z', kUp, kSeedFor1878, kRight},
        {"player right, r 16001", {"4Z...L.4", "4......4", "44444444"}, 'Z', kUp, test::seedDrawing(16001), kLeft},
        // Same column, moving down onto the floor: right when r > 0.
        {"same column, r > 0", {"4Z.....4", "4......4", "44444444", "4L.....4"}, 'Z', kDown, kSeedFor1878, kRight},
        {"same column, r <= 0", {"4Z.....4", "4......4", "44444444", "4L.....4"}, 'Z', kDown, kSeedForMinus3088,
         kLeft},
        // Player below, moving right into the wall.
        {"player below", {"44444444", "4....Z.4", "4......4", "4......4", "4L.....4", "4......4", "44444444"}, 'Z', kRight,
         kSeedFor1878, kDown},
        {"player below, r high", {"44444444", "4....Z.4", "4......4", "4......4", "4L.....4", "4......4", "44444444"}, 'Z', kRight,
         kSeedFor30742, kUp},
        // Player above, moving left: toward (up) unless r >= 16001.
        {"player above", {"4L.....4", "4......4", "4S.....4", "4......4", "44444444"}, 'S', kLeft, kSeedFor1878, kUp},
        {"player above, r high", {"4L.....4", "4......4", "4S.....4", "4......4", "44444444"}, 'S', kLeft,
         kSeedFor30742, kDown},
    };
    for (const Case& c : cases) {
        Room room = makeRoom(c.rows);
        const int m = room.find(c.monster == 'S' ? kSlak : kZwart);
        room.object(m).direction = c.startDirection;
        room.w().rules.randomSeed = c.seed;
        stepWalker(room.w(), m);
        EXPECT_EQ(room.object(m).direction, c.turnedTo) << c.name;
        EXPECT_EQ(room.object(m).subX + room.object(m).subY, 0) << c.name << ": no move in the turning step";
    }
}

// A walker that kills what it ran into is drawn once more facing the way it came.
TEST(Monsters, WalkerThatKillsIsRedrawnWithItsOldDirection) {
    for (const char* row : {"4L.S...4", "4R.W...4"}) {
        const bool crusher = row[3] == 'W';
        Room room = crusher ? makeRoom({"44444444", row, "4......4", "44444444", "4L.....4"})
                            : makeRoom({"44444444", row, "4......4", "44444444"});
        const int m = room.find(crusher ? kCrusher : kSlak);
        const MovingObject& o = room.object(m);
        ASSERT_EQ(o.needsDraw, 0);
        stepWalker(room.w(), m);
        ASSERT_NE(o.direction, kLeft) << row;
        EXPECT_EQ(o.needsDraw, 1) << row;
        EXPECT_EQ(o.pictureRow, kLeft) << row;
    }
}

// Walkers, crushers and aliens draw once every step, whether they move or turn.
TEST(Monsters, WalkersDrawOnceEveryStep) {
    for (const char* row : {"4..S...4", "4..W...4", "4..U...4"}) {
        Room room = makeRoom({"4......4", row, "4......4", "44444444", "4L.....4"});
        for (int i = 0; i < 5; ++i) runSteps(room, 1);
        World fresh;
        fresh.rules.randomSeed = 1;
        for (int i = 0; i < 5; ++i) nextRandom(fresh);
        EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed) << row;
    }
}

TEST(Monsters, RunningIntoThingsAhead) {
    struct Case {
        const char* row;  // the monster walks left into what stands at column 2
        int monsterKind;
        int victimKind;
        bool victimDies;
        Sounds sounds;
    };
    const Case cases[] = {
        {"4L.S...4", kSlak, kHopman, true, {"play 12"}},
        {"4L.W...4", kCrusher, kHopman, true, {"play 12"}},
        {"4L.U...4", kAlien, kHopman, true, {"play 12"}},
        {"4R.W...4", kCrusher, kRots, true, {"play 11"}},  // the crusher breaks rocks and balloons
        {"4B.W...4", kCrusher, kBallon, true, {"play 10"}},
        {"4R.S...4", kSlak, kRots, false, {}},  // the others only turn
        {"4P.U...4", kAlien, kPot, false, {}},   // an alien never pushes pots
        {"4Y.U...4", kAlien, kYzer, false, {}},
    };
    for (const Case& c : cases) {
        const bool playerInRow = c.victimKind == kHopman;
        Room room = playerInRow ? makeRoom({"44444444", c.row, "4......4", "44444444"})
                                : makeRoom({"44444444", c.row, "4......4", "44444444", "4L.....4"});
        const int m = room.find(c.monsterKind);
        const int victim = room.find(c.victimKind);
        runSteps(room, 1);  // it stands right in front
        EXPECT_EQ(room.object(victim).state, c.victimDies ? 2 : 0) << c.row;
        EXPECT_EQ(room.host->sounds(), c.sounds) << c.row;
        EXPECT_EQ(room.object(victim).column, 2) << c.row;
        EXPECT_NE(room.object(m).direction, kLeft) << c.row << ": turned";
    }
}

TEST(Monsters, AlienPushesARockThatHasRoomAndLeavesAStuckOneWhole) {
    for (const bool room4 : {true, false}) {
        Room room = room4 ? makeRoom({"4444444444", "4...R.U..4", "4........4", "4444444444", "4L.......4"})
                          : makeRoom({"4444444444", "4..4R.U..4", "4........4", "4444444444", "4L.......4"});
        const int alien = room.find(kAlien);
        const int rock = room.find(kRots);
        runSteps(room, 1);  // the alien stands right behind the rock
        if (room4) {
            EXPECT_EQ(room.object(rock).subX, 8) << "moved at the alien's speed 4";
            EXPECT_EQ(room.object(rock).column, 4);
            EXPECT_EQ(room.object(alien).column, 6);
            EXPECT_EQ(room.object(alien).subX, 8);
            runSteps(room, 2);
            EXPECT_EQ(room.object(rock).direction, kDown) << "its own direction back";
            EXPECT_EQ(room.object(rock).speed, 6);
        } else {
            EXPECT_EQ(room.object(rock).column, 5);
            EXPECT_EQ(room.object(rock).state, 0) << "stays whole";
            EXPECT_NE(room.object(alien).direction, kLeft);
            EXPECT_TRUE(room.host->sounds().empty());
        }
    }
}

TEST(Monsters, SpiderLevelWithThePlayerDrawsASideAndWanders) {
    // Level rows (dy 0), blocked to the right by a wall: draws 1878 (> 0: up),
    // moves up, then wanders 40 + randomShift(-3088, 11) = 38 steps.
    Room room = makeRoom({"44444444", "4......4", "4V.4L..4", "4.....4.", "44444444"});
    const int spider = room.find(kSpin);
    runSteps(room, 1);
    const MovingObject& s = room.object(spider);
    EXPECT_EQ(s.direction, kUp);
    EXPECT_EQ(s.row, 2);
    EXPECT_EQ(s.subY, 9);
    EXPECT_EQ(s.wanderSteps, 38);
    World fresh;
    fresh.rules.randomSeed = 1;
    nextRandom(fresh);
    nextRandom(fresh);
    EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed) << "exactly two draws";
}

// The hunting spider's draws: none while a try moves toward the player, one
// for a side when level on the second axis, one more when it starts to wander.
TEST(Monsters, SpiderDrawsOnlyForASideAndForWandering) {
    struct Case {
        const char* name;
        std::initializer_list<std::string_view> rows;
        std::uint8_t startMemo;
        int draws;
        int wanderSteps;  // after the step
        bool moved;
        int memo;  // 1: the last hunting move was vertical
    };
    const Case cases[] = {
        // Level rows, a wall to the right, and walls above and below too:
        // it draws a side (1878: up), cannot move, and wanders all the same.
        {"level, boxed in", {"44444444", "4444...4", "4V.4L..4", "4..4...4", "44444444"}, 0, 2, 38, false, 0},
        // Player down-right: down is walled, right is free: no draw at all.
        {"second try moves", {"4444444", "4V....4", "4.....4", "444...4", "4...L.4", "4.....4", "4444444"}, 0, 0,
         0, true, 0},
        // Player up-right after a vertical move: horizontal first, walled; up is free.
        {"second try moves up", {"4444444", "4...L.4", "4.....4", "4..4..4", "4V.4..4", "4.....4", "4444444"}, 1,
         0, 0, true, 1},
        // Both walled: no side to pick (not level), one draw for wandering (1878: 40 + 0).
        {"both tries blocked", {"4444444", "4V.4..4", "4.....4", "444...4", "4...L.4", "4.....4", "4444444"}, 0, 1,
         40, false, 0},
    };
    for (const Case& c : cases) {
        Room room = makeRoom(c.rows);
        const int spider = room.find(kSpin);
        room.object(spider).memo = c.startMemo;
        runSteps(room, 1);
        const MovingObject& s = room.object(spider);
        EXPECT_EQ(s.memo, c.memo) << c.name;
        World fresh;
        fresh.rules.randomSeed = 1;
        for (int i = 0; i < c.draws; ++i) nextRandom(fresh);
        EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed) << c.name;
        EXPECT_EQ(s.wanderSteps, c.wanderSteps) << c.name;
        EXPECT_EQ(s.subX + s.subY != 0, c.moved) << c.name;
    }
}

TEST(Monsters, SpiderNextToThePlayerKillsWithoutADraw) {
    Room room = makeRoom({"44444444", "4V.L...4", "4......4", "44444444"});
    runSteps(room, 1);
    EXPECT_EQ(room.player().state, 2);
    EXPECT_EQ(room.host->sounds(), Sounds{"play 12"});
    EXPECT_EQ(room.w().rules.randomSeed, 1u);
}

TEST(Monsters, SpiderAlternatesAxesWhileHunting) {
    // Player down-right: the first try is vertical (memo 0, dy != 0).
    Room room = makeRoom({"4444444444", "4V.......4", "4........4", "4........4", "4........4",
                          "4......L.4", "4........4", "4444444444"});
    const int spider = room.find(kSpin);
    runSteps(room, 1);
    EXPECT_EQ(room.object(spider).direction, kDown);
    EXPECT_EQ(room.object(spider).memo, 1);
    runSteps(room, 4);  // finishes the cell at speed 3, then tries horizontally
    EXPECT_EQ(room.object(spider).row, 3);
    EXPECT_EQ(room.object(spider).subX, 3);
    EXPECT_EQ(room.object(spider).direction, kRight);
    EXPECT_EQ(room.object(spider).memo, 0);
    EXPECT_EQ(room.w().rules.randomSeed, 1u) << "no draws while every first try moves";
}

TEST(Monsters, StunnedMonsterStandsAndKillsNobody) {
    Room room = makeRoom({"44444444", "4L.Z...4", "4......4", "44444444"});
    const int zwart = room.find(kZwart);
    stunObject(room.w(), zwart);
    runSteps(room, 10);
    EXPECT_EQ(room.player().state, 0);
    EXPECT_EQ(room.object(zwart).column, 4);
}

// A stunned monster is drawn with its own frame and the stars over it at
// every step of the stun; the draw at the end of the countdown leaves them
// off, since the monster wakes without being drawn again.
TEST(Monsters, StunnedMonsterIsDrawnWithStarsUntilItWakes) {
    Room room = makeRoom({"44444444", "4L...Z.4", "4444.444", "44444444"});
    const int zwart = room.find(kZwart);
    stunObject(room.w(), zwart);
    auto starsDrawn = [&] {
        std::vector<std::string> stars;
        for (const std::string& d : room.host->drawing)
            if (d.rfind("stars ", 0) == 0) stars.push_back(d);
        room.host->drawing.clear();
        return stars;
    };
    const std::string at = " at " + test::RecordingHost::corner(room.object(zwart).bounds);
    runSteps(room, 1);
    EXPECT_EQ(starsDrawn(), std::vector<std::string>{"stars 199" + at});
    runSteps(room, 198);
    EXPECT_EQ(starsDrawn().back(), "stars 1" + at);
    runSteps(room, 1);
    EXPECT_EQ(room.object(zwart).state, 1);
    EXPECT_EQ(room.object(zwart).timer, 0);
    EXPECT_TRUE(starsDrawn().empty()) << "the last stunned picture is the plain one";
    runSteps(room, 5);
    EXPECT_EQ(room.object(zwart).state, 0);
    EXPECT_TRUE(starsDrawn().empty());
}

// A rock already on a borrowed move is not pushed again: the alien turns.
TEST(Monsters, AlienDoesNotPushARockThatIsAlreadyPushed) {
    Room room = makeRoom({"4444444444", "4...R.U..4", "4........4", "4444444444", "4L.......4"});
    const int alien = room.find(kAlien);
    const int rock = room.find(kRots);
    MovingObject& r = room.object(rock);
    r.pushed = 1;
    r.savedDirection = kDown;
    r.savedSpeed = 6;
    r.direction = kUp;  // against the ceiling
    runSteps(room, 1);
    EXPECT_EQ(r.column, 5);
    EXPECT_EQ(r.subX, 0);
    EXPECT_EQ(room.object(alien).column, 7);
    EXPECT_NE(room.object(alien).direction, kLeft);
}

// While it wanders the spider counts its steps down and walks like a walker,
// one draw a step; then it hunts again.
TEST(Monsters, WanderingSpiderCountsDownThenHunts) {
    Room room = makeRoom({"4444444444", "4.....V..4", "4........4", "4444444444", "4L.......4"});
    const int spider = room.find(kSpin);
    MovingObject& s = room.object(spider);
    s.wanderSteps = 3;
    s.direction = kRight;
    runSteps(room, 3);
    EXPECT_EQ(s.wanderSteps, 0);
    EXPECT_EQ(s.direction, kRight) << "walked on as it was going";
    EXPECT_EQ(s.subX, 9);
    World fresh;
    fresh.rules.randomSeed = 1;
    for (int i = 0; i < 3; ++i) nextRandom(fresh);
    EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed);
    runSteps(room, 1);  // finishes the cell: no draw while hunting
    EXPECT_EQ(s.subX, 0);
    EXPECT_EQ(s.column, 8);
    EXPECT_EQ(room.w().rules.randomSeed, fresh.rules.randomSeed);
}

// An alien pushes a big rock that has room behind it, all three cells at a time.
TEST(Monsters, AlienPushesABigRock) {
    Room room = makeRoom({"4444444444", "4...X....4", "4......U.4", "4........4", "4444444444", "4L.......4"});
    const int alien = room.find(kAlien);
    const int rock = room.find(kRots3x3);
    runSteps(room, 1);
    EXPECT_EQ(room.object(rock).column, 4);
    EXPECT_EQ(room.object(rock).subX, 8) << "at the alien's speed 4";
    EXPECT_EQ(room.object(alien).column, 7);
    for (int r = 2; r <= 4; ++r) {
        EXPECT_EQ(room.cell(4, r), rock) << r;
        EXPECT_EQ(room.cell(7, r), r == 2 ? 0 : alien) << r;
    }
}

}  // namespace
}  // namespace zem
