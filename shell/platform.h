// What the session and room loops take from the window system: the message
// pump with the keyboard state it keeps, the clock, the cursor, menus, timers
// and message boxes. The game implements it on Qt (shell/qt/); tests script it
// with a fake clock (tests/support/scripted_platform.h). No Qt here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/menu_items.h"

namespace zem {

// Key codes of the keyboard state: the classic virtual-key numbers, which the
// game-key table is written in.
namespace vk {
inline constexpr int kBack = 0x08;  // Backspace
inline constexpr int kSpace = 0x20;
inline constexpr int kLeft = 0x25;
inline constexpr int kUp = 0x26;
inline constexpr int kRight = 0x27;
inline constexpr int kDown = 0x28;
inline constexpr int kShift = 0x10;
inline constexpr int kControl = 0x11;
inline constexpr int kAlt = 0x12;
inline constexpr int kEscape = 0x1B;
inline constexpr int kReturn = 0x0D;
inline constexpr int kNumpad0 = 0x60;  // keypad digits are kNumpad0 + n
inline constexpr int kF1 = 0x70;       // F1..F12 are kF1 + n - 1
inline constexpr int kOther = 0xFF;    // a key with no code of its own
inline constexpr int kCount = 256;
constexpr int letter(char c) { return c; }  // 'A'..'Z', '0'..'9' are their own codes
}  // namespace vk

// A point on the screen, in screen pixels.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Where the picture of the window lies on the screen: the screen point of the
// drawing origin, the window's left edge plus the border width and its top
// edge plus the border and the caption-and-menu height (plus the margin
// around a centred picture); and how many screen pixels the window shows for
// each pixel of its picture (a whole-number zoom, 1 at the screen modes).
struct ClientGeometry {
    int originX = 0;
    int originY = 0;
    int zoom = 1;
};

// The window's own handlers, which run when the pump dispatches a message
// instead of consuming it (while the loops wait), and the blink timer's event.
class WindowHandlers {
public:
    virtual ~WindowHandlers() = default;
    virtual void keyDown(int virtualKey, bool shiftCtrlOrAlt) = 0;
    virtual void mouseDown() = 0;
    virtual void blinkTick() = 0;
};

enum class MessageIcon { Information, Warning, Question };

// The button of a Yes/No question that Enter presses.
enum class DefaultAnswer { Yes, No };

class Platform {
public:
    virtual ~Platform() = default;

    // Whatever was drawn into the window is shown before each call below
    // that waits or processes messages, gathered into one repaint.
    //
    // The message pump. pumpOneMessage removes at most one message without
    // waiting and says whether it was an input event (a key press, a system
    // key press, a left press in the picture or on the menu bar and frame).
    // Key presses and picture clicks are consumed; everything else is
    // dispatched, and then the pending messages are processed.
    virtual bool pumpOneMessage() = 0;
    // Blocks until a message is pending; returns at once when one is.
    virtual void waitMessage() = 0;
    // Dispatches every pending message, input included (the window's key and
    // mouse handlers then run through WindowHandlers).
    virtual void processMessages() = 0;
    // Removes every pending message without dispatching any (key releases
    // still update the keyboard state so no key stays held).
    virtual void discardMessages() = 0;
    virtual void setWindowHandlers(WindowHandlers* handlers) = 0;
    // True while room steps run (not during a wait): then F1..F5 and Q reach
    // the game's key reading instead of the menu shortcuts.
    virtual void setStepLoopRunning(bool /*on*/) {}
    // Forgets every key held: a key counts again from its next press, so
    // none stays down across a room change.
    virtual void releaseKeys() = 0;
    // Whether the window lost the focus (another window or a dialog became
    // active) or was minimised since the last call; the keys held are
    // forgotten when that happens. The room pauses for it.
    virtual bool takeFocusLoss() { return false; }

    // The keyboard state as the key messages taken so far left it.
    virtual bool keyDown(int virtualKey) const = 0;

    // The steady clock in microseconds; nowMs is the millisecond clock.
    virtual std::int64_t nowUs() const = 0;
    std::int64_t nowMs() const { return nowUs() / 1000; }
    // Returns once nowUs() has passed deadlineUs, handling no message; sleeps
    // while far from it and watches the clock closely for the last moment.
    virtual void waitUntilUs(std::int64_t deadlineUs) = 0;

    // The mouse cursor, in screen pixels, and the window's drawing origin.
    virtual ScreenPoint cursorPos() const = 0;
    virtual void setCursorPos(ScreenPoint p) = 0;
    virtual ClientGeometry clientGeometry() const = 0;
    virtual void setBusyCursor(bool on) = 0;

    virtual void setCaption(const std::string& text) = 0;

    // Menu state, the items by their ids (shell/menu_items.h).
    virtual bool toggleMenuCheck(MenuItem item) = 0;
    virtual bool menuChecked(MenuItem item) const = 0;
    // Moves the Speed mark to the item of speed n (1..5).
    virtual void checkSpeedItem(int n) = 0;
    virtual void enableMenuItem(MenuItem item, bool on) = 0;
    // The items of the kGameItem group and the top menus Control, Speed, Help.
    virtual void enableGameItems(bool on) = 0;
    virtual void enableTopMenus(bool on) = 0;

    // The blink timer klokje (300 ms; its events reach WindowHandlers::blinkTick) and the
    // start-up timer startupKlok (2000 ms; sets startupDone once).
    virtual void setBlinkTimer(bool on) = 0;
    virtual void startStartupTimer() = 0;
    virtual bool startupDone() const = 0;

    // Message boxes: a notice with an OK button, and a Yes/No question.
    virtual void messageBox(const std::string& caption, const std::string& text, MessageIcon icon) = 0;
    virtual bool askYesNo(const std::string& caption, const std::string& text, DefaultAnswer byDefault) = 0;
    // A notice with a longer text to copy from (a line for a room source),
    // shown on request in a field of its own.
    virtual void messageBoxWithDetails(const std::string& caption, const std::string& text, const std::string& details,
                                       MessageIcon icon) {
        messageBox(caption, text + "\n\n" + details, icon);
    }

    // Whether a file of this name exists (relative to the current directory).
    virtual bool fileExists(const std::string& name) const = 0;

    // The open-file dialog. With changeDirectory, confirming makes the folder
    // of the picked file the current directory. Returns false on cancel.
    virtual bool openFileDialog(const std::string& title, const std::string& presetName,
                                const std::string& filter, bool changeDirectory, std::string& chosen) = 0;
};

}  // namespace zem
