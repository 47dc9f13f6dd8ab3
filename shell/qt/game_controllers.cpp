// Game controllers as keys; see game_controllers.h.
#include "shell/qt/game_controllers.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "shell/platform.h"

namespace zem {

namespace {

// The keys a controller holds, by bit.
enum KeyBit : std::uint32_t {
    kLeftBit = 1u << 0,
    kRightBit = 1u << 1,
    kUpBit = 1u << 2,
    kDownBit = 1u << 3,
    kThrowBit = 1u << 4,
    kRewindBit = 1u << 5,
    kStartBit = 1u << 6,
};
constexpr std::array<int, 7> kKeys{vk::kLeft, vk::kRight, vk::kUp, vk::kDown, vk::kSpace, vk::kBack,
                                   GameControllers::kStartKey};

// Half the stick's travel: a stick at rest, or a little off, walks nowhere.
constexpr int kStickDeadZone = 16384;

// While a controller is open its keys are seen within one poll while the
// loops wait (during play the pump polls at every step); without one, a
// controller plugged in is found within a second.
constexpr int kPollMs = 16;
constexpr int kHotPlugPollMs = 1000;

std::uint32_t buttonBit(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return kLeftBit;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return kRightBit;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return kUpBit;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return kDownBit;
        case SDL_CONTROLLER_BUTTON_A: return kThrowBit;  // south
        case SDL_CONTROLLER_BUTTON_B: return kRewindBit;  // east
        case SDL_CONTROLLER_BUTTON_START: return kStartBit;
        default: return 0;
    }
}

// The stick points one way: along the axis it is pushed furthest.
std::uint32_t stickBits(SDL_GameController* pad) {
    const int x = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX);
    const int y = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY);
    if (std::max(std::abs(x), std::abs(y)) < kStickDeadZone) return 0;
    if (std::abs(x) >= std::abs(y)) return x < 0 ? kLeftBit : kRightBit;
    return y < 0 ? kUpBit : kDownBit;
}

}  // namespace

GameControllers::GameControllers(KeySink sink) : sink_(std::move(sink)) {
    // The game has no SDL window, so to SDL it is always in the background.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // SIGINT and SIGTERM are the game's own orderly Quit.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available_) return;
    timer_.setTimerType(Qt::CoarseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { poll(); });
    poll();  // the controllers plugged in already
}

GameControllers::~GameControllers() {
    if (!available_) return;
    for (const Pad& pad : pads_) SDL_GameControllerClose(pad.controller);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GameControllers::poll() {
    if (!available_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_CONTROLLERDEVICEADDED:
                open(event.cdevice.which);
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                close(event.cdevice.which);
                report(heldNow());  // what it held goes up
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                // Event by event, so a tap shorter than a poll goes down and up.
                for (Pad& pad : pads_) {
                    if (pad.id != event.cbutton.which) continue;
                    const std::uint32_t bit = buttonBit(event.cbutton.button);
                    pad.buttons = event.type == SDL_CONTROLLERBUTTONDOWN ? pad.buttons | bit : pad.buttons & ~bit;
                    report(heldNow());
                }
                break;
            default:
                break;
        }
    }
    report(heldNow());  // the stick
    followTimer();
}

void GameControllers::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) return;
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    for (const Pad& pad : pads_) {
        if (pad.id == id) {
            SDL_GameControllerClose(controller);  // open already
            return;
        }
    }
    pads_.push_back({controller, id, 0});
}

void GameControllers::close(std::int32_t id) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
        if (it->id != id) continue;
        SDL_GameControllerClose(it->controller);
        pads_.erase(it);
        return;
    }
}

std::uint32_t GameControllers::heldNow() const {
    std::uint32_t held = 0;
    for (const Pad& pad : pads_) held |= pad.buttons | stickBits(pad.controller);
    return held;
}
void GameControllers::report(std::uint32_t held) {
    // Start pauses whatever else is held: those keys are let go of at once,
    // so the step that takes Start's press finds no game key held, and stay
    // up until they are let go and pressed again.
    std::uint32_t letGo = 0;
    if ((held & kStartBit) && !(reported_ & kStartBit)) {
        letGo = reported_ & held & ~kStartBit;
        suppressed_ |= held & ~kStartBit;
    }
    suppressed_ &= held;
    held &= ~suppressed_;
    const std::uint32_t up = reported_ & ~held & ~letGo;
    const std::uint32_t down = held & ~reported_;
    reported_ = held;
    const auto each = [](std::uint32_t bits, const std::function<void(int)>& f) {
        for (std::size_t i = 0; i < kKeys.size(); ++i) {
            if (bits & (1u << i)) f(kKeys[i]);
        }
    };
    each(letGo, [this](int key) { sink_(key, KeyChange::LetGo); });
    // Releases before presses, so the key pressed last is the one the
    // state ends on.
    each(up, [this](int key) { sink_(key, KeyChange::Up); });
    each(down, [this](int key) { sink_(key, KeyChange::Down); });
}

void GameControllers::followTimer() {
    const int interval = pads_.empty() ? kHotPlugPollMs : kPollMs;
    if (!timer_.isActive() || timer_.interval() != interval) timer_.start(interval);
}

}  // namespace zem
