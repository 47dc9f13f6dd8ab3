// A Platform for loop tests: a script of window messages, each available from
// a moment of a fake microsecond clock, a keyboard state updated as the loop
// takes the messages, and menus, caption and boxes recorded for inspection.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/shown_texts.h"
#include "shell/platform.h"

namespace zem::testing {

// Thrown when a loop waits for a message and the script has none left, so a
// test that forgets to end the loop fails instead of hanging.
struct ScriptExhausted : std::runtime_error {
    ScriptExhausted() : std::runtime_error("the script has no message left") {}
};

struct ScriptedMessage {
    enum class Kind { KeyPress, KeyRelease, SysKeyPress, ClientClick, NonClientClick, Other };
    Kind kind = Kind::Other;
    int virtualKey = 0;
    bool modifiers = false;            // Shift, Ctrl or Alt held with a key press
    std::int64_t atUs = 0;             // in the queue from this clock value on
    std::function<void()> onDispatch;  // what the framework does when it dispatches it
};

class ScriptedPlatform final : public Platform {
public:
    using Kind = ScriptedMessage::Kind;

    ScriptedPlatform();

    // Script building; times are in milliseconds of the fake clock.
    void keyPress(int virtualKey, std::int64_t atMs, bool modifiers = false);
    void keyRelease(int virtualKey, std::int64_t atMs);
    void keyTap(int virtualKey, std::int64_t atMs, std::int64_t heldMs);
    void click(std::int64_t atMs);
    void menuBarClick(std::int64_t atMs, std::function<void()> then = {});
    // The window loses the focus (or is minimised): the keys held are
    // forgotten, and takeFocusLoss tells it once.
    void focusLoss(std::int64_t atMs);
    // A non-input message whose dispatch runs the action (a menu command, a
    // timer, a paint).
    void message(std::int64_t atMs, std::function<void()> action);
    // Runs the action the first time the clock reaches atMs (a command that
    // arrives at a given step); the action goes in as an ordinary message.
    void command(std::int64_t atMs, std::function<void()> action) { message(atMs, std::move(action)); }

    void setClockMs(std::int64_t ms) { nowUs_ = ms * 1000; }
    // Clock time every pumpOneMessage call takes, to stand for a step's work.
    void setWorkPerPumpUs(std::int64_t us) { workPerPumpUs_ = us; }
    std::size_t pendingMessages() const { return queue_.size(); }

    // Platform
    bool pumpOneMessage() override;
    void waitMessage() override;
    void processMessages() override;
    void discardMessages() override;
    void setWindowHandlers(WindowHandlers* handlers) override { handlers_ = handlers; }
    void releaseKeys() override { keys_.clear(); }
    bool takeFocusLoss() override { return std::exchange(focusLost_, false); }
    bool keyDown(int virtualKey) const override { return keys_.count(virtualKey) != 0; }
    std::int64_t nowUs() const override { return nowUs_; }
    void waitUntilUs(std::int64_t deadlineUs) override;
    ScreenPoint cursorPos() const override { return cursor_; }
    void setCursorPos(ScreenPoint p) override {
        cursor_ = p;
        cursorMoves.push_back(p);
    }
    ClientGeometry clientGeometry() const override { return client; }
    void setBusyCursor(bool on) override { busy = on; }
    void setCaption(const std::string& text) override {
        noteShownText(text);
        captions.push_back(text);
    }
    bool toggleMenuCheck(MenuItem item) override;
    bool menuChecked(MenuItem item) const override;
    void checkSpeedItem(int n) override;
    void enableMenuItem(MenuItem item, bool on) override;
    void enableGameItems(bool on) override { gameItemsEnabled = on; }
    void enableTopMenus(bool on) override { topMenusEnabled = on; }
    void setBlinkTimer(bool on) override;
    void startStartupTimer() override { startupStartUs_ = nowUs_; }
    bool startupDone() const override { return startupStartUs_ >= 0 && nowUs_ >= startupStartUs_ + 2000000; }
    void messageBox(const std::string& caption, const std::string& text, MessageIcon icon) override;
    bool askYesNo(const std::string& caption, const std::string& text, DefaultAnswer byDefault) override;
    void messageBoxWithDetails(const std::string& caption, const std::string& text, const std::string& details,
                               MessageIcon icon) override;
    bool fileExists(const std::string& name) const override { return files.count(name) != 0; }
    bool openFileDialog(const std::string& title, const std::string& presetName, const std::string& filter,
                        bool changeDirectory, std::string& chosen) override;

    // What the loops did, for the tests to look at.
    std::vector<std::string> captions;
    std::vector<std::string> boxes;  // "caption|text", with "|details" when there are any
    std::vector<ScreenPoint> cursorMoves;
    std::map<MenuItem, bool> itemEnabled;  // the items enableMenuItem switched
    std::vector<std::int64_t> waitEndsUs;  // clock after every waitUntilUs
    bool busy = false;
    bool gameItemsEnabled = true;
    bool topMenusEnabled = true;
    bool blinking = false;
    int blinkTicks = 0;
    int checkedSpeed = 2;
    ClientGeometry client{100, 50};
    std::set<std::string, std::less<>> files{"ROOMS.DAT"};  // what fileExists finds
    std::deque<bool> yesNoAnswers;  // default No when empty
    std::vector<DefaultAnswer> yesNoDefaults;  // the default button of every question asked
    std::function<bool(const std::string& title, std::string& chosen)> fileDialog;
    std::vector<std::string> fileFilters;  // each file dialog's, in order

private:
    bool frontPending() const { return !queue_.empty() && queue_.front().atUs <= nowUs_; }
    void push(ScriptedMessage message);
    void take(const ScriptedMessage& message);  // the keyboard state as retrieval leaves it
    void dispatch(const ScriptedMessage& message);

    std::deque<ScriptedMessage> queue_;  // kept in time order
    std::set<int> keys_;
    bool focusLost_ = false;
    std::set<MenuItem> checks_;
    std::int64_t nowUs_ = 0;
    std::int64_t workPerPumpUs_ = 0;
    std::int64_t nextBlinkUs_ = 0;
    std::int64_t startupStartUs_ = -1;
    ScreenPoint cursor_{};
    WindowHandlers* handlers_ = nullptr;
};

}  // namespace zem::testing
