// Qt key to virtual-key code; see key_codes.h.
#include "shell/qt/key_codes.h"

#include "shell/platform.h"

namespace zem {

namespace {

// A keypad key without NumLock comes as a cursor key; it is still the digit.
int keypadDigitOf(int qtKey) {
    // Returns 0 to 9, or -1 for a key that is no keypad digit. Since 0 is a real result (Insert),
    // a caller must test for >= 0 and not for non-zero.
    switch (qtKey) {
        case Qt::Key_Insert: return 0;
        case Qt::Key_End: return 1;
        case Qt::Key_Down: return 2;
        case Qt::Key_PageDown: return 3;
        case Qt::Key_Left: return 4;
        case Qt::Key_Clear: return 5;
        case Qt::Key_Right: return 6;
        case Qt::Key_Home: return 7;
        case Qt::Key_Up: return 8;
        case Qt::Key_PageUp: return 9;
        default: return -1;
    }
}

}  // namespace

// The keypad is tried first because Qt gives its keys the same codes as the main block and only
// the modifier tells them apart. Tested later, keypad Left would come out as the arrow instead of
// the digit 4.
int virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::KeypadModifier) {
        // Keypad 7 gives kNumpad0 + 7 here with NumLock on; with it off the key arrives as Home
        // and the next step yields the same code.
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::kNumpad0 + (qtKey - Qt::Key_0);
        const int digit = keypadDigitOf(qtKey);
        if (digit >= 0) return vk::kNumpad0 + digit;
        switch (qtKey) {
            case Qt::Key_Asterisk: return 0x6A;
            case Qt::Key_Plus: return 0x6B;
            case Qt::Key_Minus: return 0x6D;
            // The decimal key sends Period or Delete depending on NumLock, so both share one code.
            case Qt::Key_Period:
            case Qt::Key_Delete: return 0x6E;
            case Qt::Key_Slash: return 0x6F;
            case Qt::Key_Enter: return vk::kReturn;
            // A keypad key without a code here goes on to the general tables below.
            default: break;
        }
    }
    // Qt reports a letter by its capital whether or not Shift is down, so one range covers both
    // cases.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return vk::kF1 + (qtKey - Qt::Key_F1);
    switch (qtKey) {
        case Qt::Key_Space: return vk::kSpace;
        case Qt::Key_Left: return vk::kLeft;
        case Qt::Key_Up: return vk::kUp;
        case Qt::Key_Right: return vk::kRight;
        case Qt::Key_Down: return vk::kDown;
        case Qt::Key_Shift: return vk::kShift;
        case Qt::Key_Control: return vk::kControl;
        case Qt::Key_Alt:
        case Qt::Key_AltGr: return vk::kAlt;
        case Qt::Key_Escape: return vk::kEscape;
        case Qt::Key_Return:
        case Qt::Key_Enter: return vk::kReturn;
        case Qt::Key_Backspace: return 0x08;
        case Qt::Key_Tab:
        // Qt turns Shift+Tab into Backtab; it is still the same key.
        case Qt::Key_Backtab: return 0x09;
        case Qt::Key_Pause: return 0x13;
        case Qt::Key_CapsLock: return 0x14;
        case Qt::Key_PageUp: return 0x21;
        case Qt::Key_PageDown: return 0x22;
        case Qt::Key_End: return 0x23;
        case Qt::Key_Home: return 0x24;
        case Qt::Key_Print: return 0x2C;
        case Qt::Key_Insert: return 0x2D;
        case Qt::Key_Delete: return 0x2E;
        case Qt::Key_Meta: return 0x5B;
        case Qt::Key_Menu: return 0x5D;
        case Qt::Key_NumLock: return 0x90;
        case Qt::Key_ScrollLock: return 0x91;
        // From here on Qt names the character, not the key, so both characters of a US-layout key
        // share a code: "," and "<" both give 0xBC, and pressing Shift midway does not change it.
        case Qt::Key_Comma: case Qt::Key_Less: return 0xBC;
        case Qt::Key_Period: case Qt::Key_Greater: return 0xBE;
        case Qt::Key_Minus: case Qt::Key_Underscore: return 0xBD;
        case Qt::Key_Plus: case Qt::Key_Equal: return 0xBB;
        case Qt::Key_Slash: case Qt::Key_Question: return 0xBF;
        case Qt::Key_Semicolon: case Qt::Key_Colon: return 0xBA;
        case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 0xDE;
        case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 0xDB;
        case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 0xDD;
        case Qt::Key_Backslash: case Qt::Key_Bar: return 0xDC;
        case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 0xC0;
        default: break;
    }
    // Shifted digits, other layouts' keys, media keys: any key still pauses
    // play, so it gets the catch-all code.
    return qtKey > 0 && qtKey != Qt::Key_unknown ? vk::kOther : 0;
}

}  // namespace zem
