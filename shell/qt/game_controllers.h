// Game controllers through SDL's game-controller API, as keys of the
// keyboard state: the D-pad and the left stick are the arrow keys, the south
// button is Space, the east button Backspace (rewind while held) and Start a
// key of its own that pauses and resumes. Controllers may come and go while
// the game runs. Only SDL's joystick and game-controller part is started (no
// video or audio beside Qt's); without it, or with no controller, nothing is
// said and nothing changes.
#pragma once

#include <QObject>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <vector>

struct _SDL_GameController;

namespace zem {

class GameControllers : public QObject {
public:
    // Start's key: no game key, so it pauses play, and any key resumes it.
    static constexpr int kStartKey = 0xFF;  // vk::kOther

    // How a key changes: it goes down, it goes up in its turn, or it is
    // let go of at once, with any press of it still waiting for its turn.
    enum class KeyChange { Down, Up, LetGo };
    // Each key as it changes, in the order the controls moved.
    using KeySink = std::function<void(int virtualKey, KeyChange change)>;
    explicit GameControllers(KeySink sink);
    ~GameControllers() override;
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // False when SDL's game-controller part could not be started.
    bool available() const { return available_; }
    // How many controllers are open now.
    int count() const { return static_cast<int>(pads_.size()); }

    // Takes what SDL has seen since the last call: controllers plugged in or
    // out, and the keys that went down or up. The loops' message pump calls
    // it; a timer calls it while they wait for messages.
    void poll();

private:
    struct Pad {
        _SDL_GameController* controller;
        std::int32_t id;        // SDL's instance id
        std::uint32_t buttons;  // its buttons' keys, as their events left them
    };
    void open(int deviceIndex);
    void close(std::int32_t id);
    std::uint32_t heldNow() const;  // the keys the controls hold, as bits of kKeys
    void report(std::uint32_t held);
    void followTimer();

    KeySink sink_;
    bool available_ = false;
    std::vector<Pad> pads_;
    std::uint32_t reported_ = 0;    // the keys last reported down
    std::uint32_t suppressed_ = 0;  // held through a Start press: up until let go
    QTimer timer_;
};

}  // namespace zem
