// The platform on Qt: an application event filter moves the main window's
// key presses and releases and the picture's left clicks into the game's own
// FIFO, so the loops take one input message per step as they ask; the key
// state follows the messages in the order they are taken. Menus, dialogs,
// timers and paints run through Qt's own processing. While a menu of the
// window is open (a popup, or the menu bar focused by Alt) every key is the
// menu's; its opening counts as an input event, and opening or closing it
// forgets every key held. So does the window losing the focus or being
// minimised, which the loops are told, to pause the room.
#pragma once

#include <QObject>
#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

#include "display/qt/surface_image.h"
#include "shell/platform.h"
#include "shell/wake_margin.h"
#include "shell/qt/game_controllers.h"
#include "shell/qt/main_window.h"

namespace zem {

class QtPlatform final : public QObject, public Platform {
    Q_OBJECT
public:
    explicit QtPlatform(TZembrilote& window);
    ~QtPlatform() override;

    bool pumpOneMessage() override;
    void waitMessage() override;
    void processMessages() override;
    void discardMessages() override;
    void setWindowHandlers(WindowHandlers* handlers) override { handlers_ = handlers; }
    void setStepLoopRunning(bool on) override { stepLoopRunning_ = on; }
    bool stepLoopRunning() const { return stepLoopRunning_; }
    void releaseKeys() override;
    bool takeFocusLoss() override { return std::exchange(focusLost_, false); }

    bool keyDown(int virtualKey) const override;
    std::int64_t nowUs() const override;
    void waitUntilUs(std::int64_t deadlineUs) override;

    ScreenPoint cursorPos() const override;
    void setCursorPos(ScreenPoint p) override;
    ClientGeometry clientGeometry() const override;
    void setBusyCursor(bool on) override;
    void setCaption(const std::string& text) override;

    bool toggleMenuCheck(MenuItem item) override { return window_.toggleMenuCheck(item); }
    bool menuChecked(MenuItem item) const override { return window_.menuChecked(item); }
    void checkSpeedItem(int n) override { window_.checkSpeedItem(n); }
    void enableMenuItem(MenuItem item, bool on) override { window_.enableMenuItem(item, on); }
    void enableGameItems(bool on) override { window_.enableGameItems(on); }
    void enableTopMenus(bool on) override { window_.enableTopMenus(on); }

    void setBlinkTimer(bool on) override;
    void startStartupTimer() override { window_.startStartup(); }
    bool startupDone() const override { return window_.startupDone(); }

    void messageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& caption, const std::string& text, DefaultAnswer byDefault) override;
    void messageBoxWithDetails(const std::string& caption, const std::string& text, const std::string& details,
                               MessageIcon icon) override;
    bool fileExists(const std::string& name) const override;
    bool openFileDialog(const std::string& title, const std::string& presetName, const std::string& filter,
                        bool changeDirectory, std::string& chosen) override;

    // The picture whose gathered changes are shown before every wait and
    // every round of message processing.
    void setView(SurfaceView* view) { view_ = view; }
    // Runs after every present: what was drawn is what the player sees now.
    void setPresentListener(std::function<void()> listener) { presented_ = std::move(listener); }

    // How many input messages wait in the game's FIFO (for tests).
    std::size_t pendingInput() const { return fifo_.size(); }
    // The game controllers, whose controls reach the FIFO as keys.
    GameControllers& controllers() { return controllers_; }

protected:
    bool eventFilter(QObject* object, QEvent* event) override;

private:
    struct Message {
        enum class Kind {
            KeyPress,
            SysKeyPress,
            KeyRelease,
            ClientClick,
            OtherClick,
            MenuBarClick,
            MenuOpened,  // an input event that forgets every key held
            ClearKeys,
        };
        Kind kind;
        int virtualKey = 0;
        bool modifiers = false;  // Shift, Ctrl or Alt held with a key press
    };

    bool fromMainWindow(QObject* object) const;
    bool menuShowing() const;  // a popup of the window, or its menu bar focused
    void followMenu();         // notes a menu opening or closing
    void forgetKeys(Message::Kind kind);
    bool filterKey(QObject* object, QKeyEvent* key);
    void controllerKey(int virtualKey, GameControllers::KeyChange change);  // a key of a game controller
    void push(const Message& message);
    bool pressPending(int virtualKey) const;  // the key's last queued message is a press
    void take(const Message& message);      // the key state as taking it leaves it
    Message takeFront();                    // pops the oldest message and takes it
    void dispatch(const Message& message);  // what the window's handlers do with it
    void drainFifo();

    void present() {
        if (view_) view_->present();
        if (presented_) presented_();
    }

    TZembrilote& window_;
    SurfaceView* view_ = nullptr;
    std::function<void()> presented_;
    WakeMargin margin_;
    WindowHandlers* handlers_ = nullptr;
    std::deque<Message> fifo_;
    std::array<bool, vk::kCount> keys_{};
    // Keys pressed as the events arrive (the FIFO may not have reached them
    // yet): a repeat counts only for a key held since a press that counted.
    std::array<bool, vk::kCount> pressed_{};
    bool stepLoopRunning_ = false;
    bool discarding_ = false;  // input arriving now is dropped (the solved pause)
    bool busy_ = false;
    bool menuOpen_ = false;
    bool menuOpenedTaken_ = false;  // a menu opening was taken in this pump
    bool focusLost_ = false;        // the window was deactivated or minimised
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    GameControllers controllers_{
        [this](int virtualKey, GameControllers::KeyChange change) { controllerKey(virtualKey, change); }};
};

}  // namespace zem
