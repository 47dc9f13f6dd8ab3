// The scripted platform of the loop tests; see scripted_platform.h.
#include "tests/support/scripted_platform.h"

#include <algorithm>

namespace zem::testing {

// Plays a script of timed messages against a fake clock, so a loop under test runs without a
// window or real waiting. Script calls go through push into one queue in time order, and a message
// becomes visible once the clock reaches its time. Taking a message updates the held keys, and
// dispatching it calls the window handlers or the scripted action; the two are separate because
// some paths take without dispatching. The clock moves in pumpOneMessage, waitMessage and
// waitUntilUs, or when a test sets it. Menu changes, boxes and questions are kept for the test to
// inspect.
ScriptedPlatform::ScriptedPlatform() {
    // The check marks the menu starts with.
    for (const MenuItemRow& row : kMenuItems) {
        if (row.checkedAtStart) checks_.insert(row.id);
    }
}

// frontPending looks at the front message alone, so a later message placed ahead of an earlier one
// would hold it back.
void ScriptedPlatform::push(ScriptedMessage message) {
    // Stable insertion in time order: messages of the same moment keep the
    // order in which the script gave them.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), message.atUs,
                               [](std::int64_t t, const ScriptedMessage& m) { return t < m.atUs; });
    queue_.insert(at, std::move(message));
}

void ScriptedPlatform::keyPress(int virtualKey, std::int64_t atMs, bool modifiers) {
    push({Kind::KeyPress, virtualKey, modifiers, atMs * 1000, {}});
}

void ScriptedPlatform::keyRelease(int virtualKey, std::int64_t atMs) {
    push({Kind::KeyRelease, virtualKey, false, atMs * 1000, {}});
}

void ScriptedPlatform::keyTap(int virtualKey, std::int64_t atMs, std::int64_t heldMs) {
    keyPress(virtualKey, atMs);
    keyRelease(virtualKey, atMs + heldMs);
}

void ScriptedPlatform::click(std::int64_t atMs) { push({Kind::ClientClick, 0, false, atMs * 1000, {}}); }

void ScriptedPlatform::menuBarClick(std::int64_t atMs, std::function<void()> then) {
    push({Kind::NonClientClick, 0, false, atMs * 1000, std::move(then)});
}

void ScriptedPlatform::focusLoss(std::int64_t atMs) {
    // The keys are cleared on dispatch, not on retrieval, so discardMessages drops a pending focus
    // loss without any effect.
    message(atMs, [this] {
        keys_.clear();
        focusLost_ = true;
    });
}

void ScriptedPlatform::message(std::int64_t atMs, std::function<void()> action) {
    push({Kind::Other, 0, false, atMs * 1000, std::move(action)});
}

// Discarded messages pass through here too; otherwise a key whose release was thrown away would
// stay held.
void ScriptedPlatform::take(const ScriptedMessage& message) {
    if (message.kind == Kind::KeyPress || message.kind == Kind::SysKeyPress) keys_.insert(message.virtualKey);
    if (message.kind == Kind::KeyRelease) keys_.erase(message.virtualKey);
}

void ScriptedPlatform::dispatch(const ScriptedMessage& message) {
    switch (message.kind) {
        case Kind::KeyPress:
        case Kind::SysKeyPress:
            // A system key press reports modifiers as held whatever its own flag says.
            if (handlers_) handlers_->keyDown(message.virtualKey, message.modifiers || message.kind == Kind::SysKeyPress);
            break;
        case Kind::ClientClick:
            if (handlers_) handlers_->mouseDown();
            break;
        case Kind::KeyRelease:
            break;
        case Kind::NonClientClick:
        case Kind::Other:
            if (message.onDispatch) message.onDispatch();
            break;
    }
}

bool ScriptedPlatform::pumpOneMessage() {
    // The clock moves even when nothing is pending, so a polling loop can reach later messages:
    // from 0 with 5000 per call, a message at 12 ms is found by the third call, at 15000.
    nowUs_ += workPerPumpUs_;
    if (!frontPending()) return false;
    // Copied out before the pop, because dispatching may run an action that adds to the queue.
    const ScriptedMessage message = queue_.front();
    queue_.pop_front();
    take(message);
    // These two go back to the loop as true without reaching the handlers. Other kinds are
    // dispatched, and whatever else is pending follows, key presses included.
    if (message.kind == Kind::KeyPress || message.kind == Kind::ClientClick) return true;  // consumed
    dispatch(message);
    processMessages();
    return message.kind == Kind::SysKeyPress || message.kind == Kind::NonClientClick;
}

// Jumps the clock to the next message or to the end of the startup timer, whichever comes first.
// Blinking alone does not count as something to wait for, so an empty script still throws while
// the blink timer runs.
void ScriptedPlatform::waitMessage() {
    if (frontPending()) return;
    std::int64_t next = queue_.empty() ? -1 : queue_.front().atUs;
    const std::int64_t startupAt = startupStartUs_ >= 0 && !startupDone() ? startupStartUs_ + 2000000 : -1;
    if (next < 0 && startupAt < 0) throw ScriptExhausted();
    if (next < 0 || (startupAt >= 0 && startupAt < next)) next = startupAt;
    // Blink events that fall before the next message fire on the way.
    while (blinking && nextBlinkUs_ <= next) {
        // With the next blink at 1300000 and a message at 2000000, ticks fire at 1300000, 1600000
        // and 1900000. The handler may switch blinking off, which ends the loop.
        nowUs_ = std::max(nowUs_, nextBlinkUs_);
        nextBlinkUs_ += 300000;
        ++blinkTicks;
        if (handlers_) handlers_->blinkTick();
    }
    nowUs_ = std::max(nowUs_, next);
}

void ScriptedPlatform::processMessages() {
    // The queue is looked at afresh each round, so a message that an action adds for the present
    // moment is handled in the same call.
    while (frontPending()) {
        const ScriptedMessage message = queue_.front();
        queue_.pop_front();
        take(message);
        dispatch(message);
    }
}

void ScriptedPlatform::discardMessages() {
    while (frontPending()) {
        take(queue_.front());
        queue_.pop_front();
    }
}

void ScriptedPlatform::waitUntilUs(std::int64_t deadlineUs) {
    // Ends one microsecond past the deadline, 16001 for 16000; a clock already further on stays
    // where it is.
    nowUs_ = std::max(nowUs_, deadlineUs + 1);
    waitEndsUs.push_back(nowUs_);
}

bool ScriptedPlatform::toggleMenuCheck(MenuItem item) {
    // The result is the new state: erase reports a removed mark, so the item is now unchecked.
    if (checks_.erase(item) != 0) return false;
    checks_.insert(item);
    return true;
}

bool ScriptedPlatform::menuChecked(MenuItem item) const { return checks_.count(item) != 0; }

void ScriptedPlatform::checkSpeedItem(int n) { checkedSpeed = n; }

void ScriptedPlatform::enableMenuItem(MenuItem item, bool on) {
    itemEnabled[item] = on;
}

void ScriptedPlatform::setBlinkTimer(bool on) {
    // Switching on a timer that already runs keeps its next tick instead of starting the interval
    // again.
    if (on && !blinking) nextBlinkUs_ = nowUs_ + 300000;
    blinking = on;
}

void ScriptedPlatform::messageBox(const std::string& caption, const std::string& text, MessageIcon /*icon*/) {
    noteShownTexts(caption, text);
    boxes.push_back(caption + "|" + text);
}

void ScriptedPlatform::messageBoxWithDetails(const std::string& caption, const std::string& text,
                                             const std::string& details, MessageIcon /*icon*/) {
    noteShownTexts(caption, text);  // the details are source text, never translated
    boxes.push_back(caption + "|" + text + "|" + details);
}

bool ScriptedPlatform::askYesNo(const std::string& caption, const std::string& text, DefaultAnswer byDefault) {
    noteShownTexts(caption, text);
    boxes.push_back(caption + "|" + text);
    yesNoDefaults.push_back(byDefault);
    // With no scripted answer left the reply is No, whatever the default button, which is only
    // recorded.
    if (yesNoAnswers.empty()) return false;
    const bool answer = yesNoAnswers.front();
    yesNoAnswers.pop_front();
    return answer;
}

bool ScriptedPlatform::openFileDialog(const std::string& title, const std::string& /*presetName*/,
                                      const std::string& filter, bool /*changeDirectory*/, std::string& chosen) {
    fileFilters.push_back(filter);
    noteShownText(title);
    // "Name|patterns|Name|patterns": every name is shown in the dialog.
    for (std::size_t at = 0, part = 0; at <= filter.size(); ++part) {
        // For "A|*.a" the parts are "A" and "*.a"; the last one runs to the filter's end at 5,
        // which sets at to 6 and stops the loop.
        const std::size_t bar = std::min(filter.find('|', at), filter.size());
        if (part % 2 == 0) noteShownText(filter.substr(at, bar - at));
        at = bar + 1;
    }
    boxes.push_back("file dialog|" + title);
    // Without a fileDialog function the dialog counts as cancelled and chosen is left untouched.
    return fileDialog ? fileDialog(title, chosen) : false;
}

}  // namespace zem::testing
