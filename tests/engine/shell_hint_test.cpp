// Control > Hint in the room loop, with the game's own step function and the
// real search on tiny rooms, scripted keys and commands on a fake clock: the
// hint in the first wait and during play, its price, its marks gone when the
// player moves, the room lost from here, nothing found, a key that ends the
// search, and no hints while stored steps play.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "playfield/room_record.h"
#include "world/room_setup.h"
#include "rules/room_step.h"
#include "shell/hint_search.h"
#include "shell/shell.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/fake_services.h"
#include "tests/support/scripted_platform.h"

namespace zem {
namespace {

using test::floorRoom;

using testing::FakeServices;
using testing::ScriptedPlatform;

constexpr const char* kLostBox =
    "Hint|This room can no longer be won from here.\r"
    "Rewind (Backspace) takes play back to where it still can be, and Game > Abort starts the room again.";
constexpr const char* kLookLonger =
    "Hint|No hint was found in the time a hint may take.\r"
    "Look on for up to a minute? Proving that the room can no longer be won may take that long; a key or a click "
    "stops the search.";
constexpr const char* kNotFoundBox = "Hint|Even the longer search found no way to win the room, nor proved it lost.";

// A search that answers what it is told (for the longer look, deepAnswer)
// once the clock has reached doneAtUs.
class ToldHintSearch final : public HintSearch {
public:
    explicit ToldHintSearch(const Platform& platform) : platform_(platform) {}
    HintAnswer answer;
    HintAnswer deepAnswer;
    std::int64_t doneAtUs = 0;
    int starts = 0;
    int deepStarts = 0;
    int cancels = 0;

    void start(const World&, bool deep) override {
        ++starts;
        deepStarts += deep ? 1 : 0;
        deep_ = deep;
        startedUs_ = platform_.nowUs();
    }
    bool done() const override { return platform_.nowUs() >= startedUs_ + doneAtUs; }
    HintAnswer take() override { return deep_ ? deepAnswer : answer; }
    void cancel() override { ++cancels; }

private:
    const Platform& platform_;
    std::int64_t startedUs_ = 0;
    bool deep_ = false;
};

class ShellHint : public ::testing::Test {
protected:
    // The pot at column 20 goes right onto the target at 24.
    ShellHint() { setUp(floorRoom("4L.................Q..........", 24)); }

    void setUp(const RoomData& room) {
        data = room;
        world = std::make_unique<World>();
        setUpRoom(*world, data);
        world->rules.randomSeed = 1;
        world->game.lastActionTime = -1000;
        world->game.stepDelay = 50;
        world->game.score = 200;
        drawWholeRoom(*world);
        platform = std::make_unique<ScriptedPlatform>();
        services = std::make_unique<FakeServices>(*world);
        services->realRules = true;
        shell = std::make_unique<Shell>(*world, *platform, *services);
        HintLimits limits;
        limits.seconds = 30;
        limits.threads = 2;
        search = std::make_unique<InlineHintSearch>(data, limits);
        shell->roomLoop.setHintSearch(search.get());
    }
    MovingObject& player() { return world->objects[world->objects.playerIndex()]; }
    int logged(const std::string& line) const {
        return static_cast<int>(std::count(services->log.begin(), services->log.end(), line));
    }
    // Plays until the clock reaches ms; then aborts.
    void playUntil(std::int64_t ms) {
        platform->command(ms, [this] { shell->commands.abort(); });
        shell->roomLoop.playRoom();
    }

    RoomData data;
    std::unique_ptr<World> world;
    std::unique_ptr<ScriptedPlatform> platform;
    std::unique_ptr<FakeServices> services;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<InlineHintSearch> search;
};

TEST_F(ShellHint, InTheFirstWaitShowsTheWayForFiftyPointsUntilThePlayerMoves) {
    const int column = player().column;
    std::int32_t scoreShown = -1;
    bool enabledWaiting = false;
    platform->command(100, [&] {
        enabledWaiting = platform->itemEnabled[MenuItem::Hint];
        shell->commands.hint();
    });
    platform->command(200, [&] { scoreShown = world->game.score; });
    // The marks stay through the wait and the first steps, until the player walks.
    platform->keyPress(vk::kRight, 300);
    platform->keyRelease(vk::kRight, 400);
    HintTrail shownWhileWaiting;
    platform->command(290, [&] { shownWhileWaiting = services->hintShown; });
    playUntil(1000);

    EXPECT_TRUE(enabledWaiting);
    EXPECT_EQ(search->searches, 1);
    EXPECT_EQ(scoreShown, 150);  // charged when shown, like a rewind
    ASSERT_FALSE(shownWhileWaiting.empty());
    EXPECT_EQ(shownWhileWaiting.marks[0].kind, HintMark::kStep);
    EXPECT_EQ(shownWhileWaiting.marks[0].direction, kRight);
    EXPECT_EQ(shownWhileWaiting.marks[0].column, column + 1);
    EXPECT_EQ(logged("hint cleared"), 1);
    EXPECT_TRUE(services->hintShown.empty());
    EXPECT_GT(player().column, column);
    EXPECT_EQ(world->game.score, 100);  // and the abort's 50
    EXPECT_FALSE(platform->itemEnabled[MenuItem::Hint]);  // off again once the attempt is over
}

TEST_F(ShellHint, DuringPlayPausesAtTheStepAndIsTheWayFromThere) {
    // Walking right when it asks: the step loop pauses after that step, and
    // the hint starts where the player has come to.
    platform->keyPress(vk::kRight, 100);
    int columnAsked = 0;
    bool shown = false;
    platform->command(400, [&] { shell->commands.hint(); });
    platform->keyRelease(vk::kRight, 401);
    platform->command(900, [&] {
        shown = !services->hintShown.empty();
        columnAsked = player().column;
    });
    platform->keyTap('X', 1000, 10);  // not a game key: play goes on, nobody moves
    platform->command(1500, [&] { EXPECT_FALSE(services->hintShown.empty()) << "the player has not moved yet"; });
    platform->keyPress(vk::kRight, 1600);
    playUntil(2200);

    EXPECT_TRUE(shown);
    ASSERT_EQ(search->searches, 1);
    EXPECT_GT(columnAsked, 2);
    EXPECT_EQ(logged("hint " + std::to_string(kHintMoves)), 1);
    EXPECT_EQ(logged("hint cleared"), 1);
    EXPECT_EQ(world->game.score, 100);
}

TEST_F(ShellHint, ARoomLostFromHereIsSaidFreeOfCharge) {
    // A pot boxed in by walls never reaches the target.
    RoomData boxed = floorRoom("4L...4Q.4........", 12);
    test::put(boxed, 1, 24, "4....4..4........");
    test::put(boxed, 1, 23, "4....4..4........");
    setUp(boxed);
    platform->command(100, [&] { shell->commands.hint(); });
    playUntil(500);
    ASSERT_EQ(platform->boxes.size(), 1u);
    EXPECT_EQ(platform->boxes[0], kLostBox);
    EXPECT_EQ(logged("hint 0") + logged("hint cleared"), 0);
    EXPECT_EQ(world->game.score, 200);  // and the abort in the first wait is free too
}

// Nothing in a hint's few seconds: the player is asked whether to look on
// (No by default), and the longer look's answer counts as the hint's.
TEST_F(ShellHint, NothingFoundInTimeOffersALongerLook) {
    struct Case {
        const char* what;
        bool lookOn;
        HintVerdict deep;
        std::vector<std::string> boxes;
        std::int32_t score;
    };
    const Case cases[] = {
        {"declined", false, HintVerdict::notFound, {kLookLonger}, 200},
        {"lost after all", true, HintVerdict::lost, {kLookLonger, kLostBox}, 200},
        {"nothing either", true, HintVerdict::notFound, {kLookLonger, kNotFoundBox}, 200},
        {"found then", true, HintVerdict::found, {kLookLonger}, 150},
    };
    for (const Case& c : cases) {
        setUp(floorRoom("4L.................Q..........", 24));
        ToldHintSearch told(*platform);
        told.answer.verdict = HintVerdict::notFound;
        told.deepAnswer.verdict = c.deep;
        if (c.deep == HintVerdict::found) told.deepAnswer.trail.add(HintMark{HintMark::kStep, kRight, 3, 25});
        told.doneAtUs = 4000000;  // as long as the search may take
        shell->roomLoop.setHintSearch(&told);
        platform->yesNoAnswers.push_back(c.lookOn);
        std::int32_t scoreAfter = -1;
        bool shown = false;
        platform->command(100, [&] { shell->commands.hint(); });
        platform->command(20000, [&] {
            scoreAfter = world->game.score;
            shown = !services->hintShown.empty();
        });
        playUntil(20001);
        EXPECT_EQ(platform->boxes, c.boxes) << c.what;
        ASSERT_EQ(platform->yesNoDefaults.size(), 1u) << c.what;
        EXPECT_EQ(platform->yesNoDefaults[0], DefaultAnswer::No) << c.what;
        EXPECT_EQ(told.starts, c.lookOn ? 2 : 1) << c.what;
        EXPECT_EQ(told.deepStarts, c.lookOn ? 1 : 0) << c.what;
        EXPECT_EQ(scoreAfter, c.score) << c.what;
        EXPECT_EQ(shown, c.deep == HintVerdict::found && c.lookOn) << c.what;
        EXPECT_FALSE(platform->busy) << c.what << ": the busy cursor of the search is gone";
    }
}

TEST_F(ShellHint, AKeyOrACommandDuringTheSearchEndsItWithoutAHint) {
    ToldHintSearch told(*platform);
    told.answer.verdict = HintVerdict::found;
    told.answer.trail.add(HintMark{HintMark::kStep, kRight, 3, 25});
    told.doneAtUs = 3000000;
    shell->roomLoop.setHintSearch(&told);
    platform->command(100, [&] { shell->commands.hint(); });
    platform->keyTap(vk::kRight, 600, 200);  // the player goes on by itself
    playUntil(2000);
    EXPECT_EQ(told.starts, 1);
    EXPECT_EQ(told.cancels, 1);
    EXPECT_TRUE(services->hintShown.empty());
    EXPECT_EQ(logged("hint 1"), 0);
    EXPECT_GT(player().column, 2);
    EXPECT_EQ(world->game.score, 150);  // the abort only
}

TEST_F(ShellHint, IsOffWhileStoredStepsPlayAndInTheEditorsTest) {
    // Show Solution's replay (the demo is one too): no wait, no hint.
    services->recordInMemory.solution = {'L', 'L', 'L'};
    ASSERT_TRUE(services->startReplay());
    bool enabled = true;
    platform->command(20, [&] {
        enabled = platform->itemEnabled[MenuItem::Hint];
        shell->commands.hint();
    });
    platform->command(60, [&] { services->stopReplay(); });  // play goes on as the player's own
    playUntil(400);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(search->searches, 0);
    EXPECT_TRUE(platform->boxes.empty());

    setUp(floorRoom("4L.................Q..........", 24));
    platform->command(100, [&] { shell->commands.hint(); });
    platform->keyTap(vk::kEscape, 200, 10);
    world->game.testPlay = true;
    shell->roomLoop.playRoom();
    world->game.testPlay = false;
    EXPECT_EQ(search->searches, 0);
    EXPECT_EQ(world->game.score, 200);
}

}  // namespace
}  // namespace zem
