// Game controllers in the running game, through SDL's virtual controller:
// every control reaches the keyboard state as its key, a tap shorter than a
// poll still goes down and up, Start lets go of what is held, and
// controllers plugged in and out while the game runs are found and
// forgotten; a controller plays room 1 of the shipped rooms to its solve,
// paused and resumed by Start and run back by the east button on the way,
// from a pause (the Rewind item's second) and held in play.
#include <gtest/gtest.h>

#include <SDL.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "assets/qt/qt_asset_source.h"
#include "shell/menu_items.h"
#include "shell/qt/game_program.h"
#include "tests/ui/game_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

// A virtual controller with every button and axis of SDL's game controller,
// in SDL's order, so a button's index is its SDL_GameControllerButton.
class VirtualPad {
public:
    VirtualPad() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.button_mask = (1u << SDL_CONTROLLER_BUTTON_MAX) - 1;
        desc.axis_mask = (1u << SDL_CONTROLLER_AXIS_MAX) - 1;
        desc.name = "test controller";
        index_ = SDL_JoystickAttachVirtualEx(&desc);
        if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualPad() { unplug(); }
    bool plugged() const { return joystick_ != nullptr; }
    void button(SDL_GameControllerButton b, bool down) { SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0); }
    void axis(SDL_GameControllerAxis a, int value) { SDL_JoystickSetVirtualAxis(joystick_, a, Sint16(value)); }
    void unplug() {
        if (!joystick_) return;
        SDL_JoystickClose(joystick_);
        joystick_ = nullptr;
        SDL_JoystickDetachVirtual(index_);
    }

private:
    int index_ = -1;
    SDL_Joystick* joystick_ = nullptr;
};

class Controllers : public testing::GameFolder {
protected:
    void SetUp() override {
        GameFolder::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(QFile::copy(QString(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", "ROOMS.DAT"));
    }
};

// The platform as the loops see it: the keys down once the FIFO is taken.
std::vector<int> keysDown(QtPlatform& platform) {
    platform.processMessages();
    std::vector<int> down;
    for (int k = 0; k < vk::kCount; ++k) {
        if (platform.keyDown(k)) down.push_back(k);
    }
    return down;
}

TEST_F(Controllers, EveryControlIsItsKeyAndControllersComeAndGo) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window()));
    QtPlatform& platform = program.platform();
    ASSERT_TRUE(platform.controllers().available());
    EXPECT_EQ(platform.controllers().count(), 0);

    VirtualPad pad;  // plugged in while the game runs
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    platform.processMessages();
    EXPECT_EQ(platform.controllers().count(), 1);

    struct Case {
        const char* what;
        std::function<void(bool)> move;  // on, off
        std::vector<int> down;
    };
    const auto button = [&](SDL_GameControllerButton b) { return [&, b](bool on) { pad.button(b, on); }; };
    const auto stick = [&](SDL_GameControllerAxis a, int value) {
        return [&, a, value](bool on) { pad.axis(a, on ? value : 0); };
    };
    const Case cases[] = {
        {"D-pad left", button(SDL_CONTROLLER_BUTTON_DPAD_LEFT), {vk::kLeft}},
        {"D-pad right", button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), {vk::kRight}},
        {"D-pad up", button(SDL_CONTROLLER_BUTTON_DPAD_UP), {vk::kUp}},
        {"D-pad down", button(SDL_CONTROLLER_BUTTON_DPAD_DOWN), {vk::kDown}},
        {"south button throws", button(SDL_CONTROLLER_BUTTON_A), {vk::kSpace}},
        {"east button rewinds", button(SDL_CONTROLLER_BUTTON_B), {vk::kBack}},
        {"Start", button(SDL_CONTROLLER_BUTTON_START), {GameControllers::kStartKey}},
        {"stick left", stick(SDL_CONTROLLER_AXIS_LEFTX, -32768), {vk::kLeft}},
        {"stick right", stick(SDL_CONTROLLER_AXIS_LEFTX, 32767), {vk::kRight}},
        {"stick up", stick(SDL_CONTROLLER_AXIS_LEFTY, -32768), {vk::kUp}},
        {"stick down", stick(SDL_CONTROLLER_AXIS_LEFTY, 32767), {vk::kDown}},
        {"stick a little off centre", stick(SDL_CONTROLLER_AXIS_LEFTX, 12000), {}},
        {"stick mostly down, a little left", [&](bool on) {
             pad.axis(SDL_CONTROLLER_AXIS_LEFTX, on ? -20000 : 0);
             pad.axis(SDL_CONTROLLER_AXIS_LEFTY, on ? 30000 : 0);
         }, {vk::kDown}},
        {"right stick walks nowhere", stick(SDL_CONTROLLER_AXIS_RIGHTX, 32767), {}},
        {"the west button is no key", button(SDL_CONTROLLER_BUTTON_X), {}},
    };
    platform.setStepLoopRunning(true);  // as in play, where Backspace is a key
    for (const Case& c : cases) {
        c.move(true);
        EXPECT_EQ(keysDown(platform), c.down) << c.what;
        c.move(false);
        EXPECT_EQ(keysDown(platform), std::vector<int>{}) << c.what << " let go";
    }

    // Outside the steps the east button is the Rewind item, as Backspace
    // is its shortcut there: no key (the item is off with no room in play).
    platform.setStepLoopRunning(false);
    pad.button(SDL_CONTROLLER_BUTTON_B, true);
    EXPECT_EQ(keysDown(platform), std::vector<int>{});
    pad.button(SDL_CONTROLLER_BUTTON_B, false);
    EXPECT_EQ(keysDown(platform), std::vector<int>{});
    platform.setStepLoopRunning(true);

    // A tap between two polls: down and up all the same, in that order.
    pad.button(SDL_CONTROLLER_BUTTON_A, true);
    SDL_JoystickUpdate();
    pad.button(SDL_CONTROLLER_BUTTON_A, false);
    platform.controllers().poll();
    EXPECT_EQ(platform.pendingInput(), 2u) << "a press and a release";
    EXPECT_TRUE(platform.pumpOneMessage()) << "the press is an input event";
    EXPECT_TRUE(platform.keyDown(vk::kSpace)) << "held in the step that took the press";
    EXPECT_EQ(keysDown(platform), std::vector<int>{});

    // Start lets go of the direction held; it counts again once pressed again.
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(keysDown(platform), std::vector<int>{vk::kRight});
    pad.button(SDL_CONTROLLER_BUTTON_START, true);
    EXPECT_EQ(keysDown(platform), std::vector<int>{GameControllers::kStartKey});
    pad.button(SDL_CONTROLLER_BUTTON_START, false);
    EXPECT_EQ(keysDown(platform), std::vector<int>{}) << "still held, but let go by Start";
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
    SDL_JoystickUpdate();
    pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    EXPECT_EQ(keysDown(platform), std::vector<int>{vk::kRight}) << "pressed again";

    // Pulled out with the direction held: it goes up, and the controller is gone.
    pad.unplug();
    EXPECT_EQ(keysDown(platform), std::vector<int>{});
    EXPECT_EQ(platform.controllers().count(), 0);

    // Another window has the focus: a controller no longer reaches the game.
    VirtualPad second;
    ASSERT_TRUE(second.plugged());
    platform.processMessages();
    EXPECT_EQ(platform.controllers().count(), 1);
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    second.button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    EXPECT_EQ(keysDown(platform), std::vector<int>{});
    second.button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    EXPECT_EQ(keysDown(platform), std::vector<int>{});
}

// Steps of a script, each run once its condition holds; polled every 10 ms
// while the game's own loops pump the events.
class Script {
public:
    void add(std::function<bool()> when, std::function<void()> then) { steps_.push_back({std::move(when), std::move(then)}); }
    void start() {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (next_ < steps_.size() && steps_[next_].when()) steps_[next_++].then();
        });
        timer_.start(10);
    }
    std::size_t done() const { return next_; }

private:
    struct Step {
        std::function<bool()> when;
        std::function<void()> then;
    };
    QTimer timer_;
    std::vector<Step> steps_;
    std::size_t next_ = 0;
};

TEST_F(Controllers, AControllerPlaysRoomOneToItsSolve) {
    QtAssetSource assets;
    GameProgram program(assets);
    program.setRoomFile("ROOMS.DAT", 1);
    program.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&program.window()));
    TZembrilote& window = program.window();
    World& world = program.world();
    auto title = [&] { return window.windowTitle().toStdString(); };
    auto column = [&] { return world.objects[world.objects.playerIndex()].column; };
    testing::ModalAnswerer answerer;  // the top-score check at the end
    acceptDialogs(answerer, 4);

    VirtualPad pad;
    ASSERT_TRUE(pad.plugged()) << SDL_GetError();
    Script script;
    QElapsedTimer clock;
    clock.start();
    qint64 at = 0;
    auto mark = [&] { at = clock.elapsed(); };
    auto after = [&](qint64 ms) { return [&, ms] { return clock.elapsed() > at + ms; }; };
    int start = 0, pausedAt = -1, pausedLater = -1, before = 0, rewoundTo = 0, pausedAgainAt = 0, rewoundFromPause = 0;
    std::int32_t scoreBeforeRewind = 0;
    script.add([&] { return title() == "First Steps (bonus 100)"; }, [&] {
        start = column();
        world.game.score = 300;  // so that each rewind's 50 points show
        pad.button(SDL_CONTROLLER_BUTTON_START, true);  // the room begins
        mark();
    });
    script.add(after(100), [&] {
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 32767);  // the stick walks right
    });
    script.add([&] { return column() >= start + 4; }, [&] {
        pad.button(SDL_CONTROLLER_BUTTON_START, true);  // pause
        mark();
    });
    script.add(after(300), [&] {
        pausedAt = column();
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        mark();
    });
    script.add(after(300), [&] {
        pausedLater = column();
        pad.button(SDL_CONTROLLER_BUTTON_START, true);  // resume
        mark();
    });
    script.add(after(100), [&] {
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);  // let go of the stick Start let go of
        mark();
    });
    script.add(after(50), [&] { pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true); });  // the D-pad walks on
    script.add([&] { return column() >= start + 8; }, [&] {
        pad.button(SDL_CONTROLLER_BUTTON_START, true);  // pause again
        mark();
    });
    script.add(after(100), [&] {
        pad.button(SDL_CONTROLLER_BUTTON_START, false);
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        pausedAgainAt = column();
        pad.button(SDL_CONTROLLER_BUTTON_B, true);  // in a pause: a second back, as the Rewind item
        mark();
    });
    script.add(after(100), [&] { pad.button(SDL_CONTROLLER_BUTTON_B, false); });
    script.add([&] { return column() < pausedAgainAt; }, [&] {
        rewoundFromPause = column();
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    });
    script.add([&] { return column() >= start + 10; }, [&] {
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        before = column();
        scoreBeforeRewind = world.game.score;
        pad.button(SDL_CONTROLLER_BUTTON_B, true);  // run it back
    });
    script.add([&] { return column() <= before - 3; }, [&] {
        pad.button(SDL_CONTROLLER_BUTTON_B, false);
        rewoundTo = column();
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
    });
    script.add([&] { return world.game.completedRooms[0] == 1; }, [&] {
        pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
        pad.unplug();
        window.item(MenuItem::Quit)->trigger();
    });
    script.start();

    program.run();

    ASSERT_EQ(script.done(), 14u) << "stuck at title " << title();
    EXPECT_GE(pausedAt, start + 4);
    EXPECT_EQ(pausedLater, pausedAt) << "Start did not pause the room";
    EXPECT_LE(rewoundFromPause, pausedAgainAt - 3) << "a second back from the pause";
    EXPECT_LE(rewoundTo, before - 3);
    EXPECT_EQ(world.game.completedRooms[0], 1) << "room 1 solved";
    EXPECT_EQ(scoreBeforeRewind, 250) << "the rewind from the pause costs 50 points";
    EXPECT_EQ(world.game.score, 300) << "its bonus, less the second rewind";
}

}  // namespace
}  // namespace zem
