// The menu bar in one table: every item's id, its top menu, component name,
// caption, mnemonic, shortcut, check mark, the groups it is switched with and
// when in a room it can be used. The window builds its menu from this table
// and everything else addresses an item by its id, never by its position or
// name. A new item is one row here and its handler in the window's wiring.
#pragma once

#include <cstddef>
#include <cstdint>

// The captions are translated on the Qt side; lupdate reads them from here.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(scope, text) text
#endif

namespace zem {

enum class TopMenu : std::uint8_t { Game, Speed, Help, Control };
inline constexpr int kTopMenuCount = 4;

struct TopMenuRow {
    TopMenu menu;
    const char* caption;
    char mnemonic;
};

// In menu-bar order.
inline constexpr TopMenuRow kTopMenus[kTopMenuCount] = {
    {TopMenu::Game, QT_TRANSLATE_NOOP("zem::TZembrilote", "Game"), 'G'},
    {TopMenu::Speed, QT_TRANSLATE_NOOP("zem::TZembrilote", "Speed"), 'S'},
    {TopMenu::Help, QT_TRANSLATE_NOOP("zem::TZembrilote", "Help"), 'H'},
    {TopMenu::Control, QT_TRANSLATE_NOOP("zem::TZembrilote", "Control"), 'C'},
};

// In the order of the rows below.
enum class MenuItem : std::uint8_t {
    NewGame,
    OpenRoomFile,
    BeginAt,
    NextRoom,
    LoadGame,
    SaveGame,
    Abort,
    EditRoom,
    Quit,
    VeryFast,
    Fast,
    Normal,
    Slow,
    VerySlow,
    About,
    Help,
    ShowTopScores,
    ClearTopScores,
    ShowSolution,
    RecordSolution,
    Sound,
    StepSound,
    MouseControl,
    SmallScreen,
    Zoom2,
    Zoom3,
    Zoom4,
    Zoom5,
    Zoom6,
    Zoom7,
    Zoom8,
    Zoom9,
    FullScreen,
    Rewind,
    Hint,
};

// The groups an item is switched with, besides its top menu.
enum MenuGroup : std::uint8_t {
    kNoGroup = 0,
    kGameItem = 1,              // enableGameItems
    kLockedWhileRecording = 2,  // off while a solution is recorded: it would leave the room or the game
};

// When in a room an item can be used; the room loop switches the others.
enum class RoomPhase : std::uint8_t {
    Any,
    Waiting,  // only while the room waits for its first key
    Playing,  // only while the room's steps run
};

struct MenuItemRow {
    MenuItem id;
    TopMenu menu;
    bool separatorBefore;
    const char* name;  // the component name, the action's object name
    const char* caption;
    char mnemonic;  // the letter Alt+letter or the letter in the open menu picks
    const char* shortcut;
    bool checkable;
    bool checkedAtStart;
    int speed;  // 1..5 for the Speed items (checkSpeedItem's n), else 0
    std::uint8_t groups;
    RoomPhase phase;
};

// Every item can be reached from the keyboard: by its shortcut, or through
// the menu bar (Alt or F10, the arrows, the mnemonic letters, Enter). No
// shortcut is a game key: the arrows, H J K L, the keypad, Space, F1..F5
// (the speed items themselves), Q and Backspace stay the room's.
inline constexpr MenuItemRow kMenuItems[] = {
    {MenuItem::NewGame, TopMenu::Game, false, "newgame", QT_TRANSLATE_NOOP("zem::TZembrilote", "New Game"), 'N',
     "Ctrl+G", false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::OpenRoomFile, TopMenu::Game, false, "openRoomFile",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Open Room File ..."), 'F', "Ctrl+O", false, false, 0,
     kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::BeginAt, TopMenu::Game, true, "beginat", QT_TRANSLATE_NOOP("zem::TZembrilote", "Begin At ..."), 'B',
     "Ctrl+B", false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::NextRoom, TopMenu::Game, false, "nextroom", QT_TRANSLATE_NOOP("zem::TZembrilote", "Next Room"), 'x',
     "Ctrl+N", false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::LoadGame, TopMenu::Game, false, "open", QT_TRANSLATE_NOOP("zem::TZembrilote", "Open ..."), 'O',
     "Ctrl+Shift+O", false, false, 0, kGameItem | kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::SaveGame, TopMenu::Game, false, "save", QT_TRANSLATE_NOOP("zem::TZembrilote", "Save ..."), 'S',
     "Ctrl+Shift+S", false, false, 0, kGameItem | kLockedWhileRecording, RoomPhase::Waiting},
    {MenuItem::Abort, TopMenu::Game, false, "abort", QT_TRANSLATE_NOOP("zem::TZembrilote", "Abort"), 'A', "Ctrl+A",
     false, false, 0, kGameItem, RoomPhase::Any},
    {MenuItem::EditRoom, TopMenu::Game, true, "editItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Edit Room"), 'E',
     "Ctrl+E", false, false, 0, kGameItem | kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::Quit, TopMenu::Game, false, "quit", QT_TRANSLATE_NOOP("zem::TZembrilote", "Quit"), 'Q', "Ctrl+Q",
     false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::VeryFast, TopMenu::Speed, false, "veryfast", QT_TRANSLATE_NOOP("zem::TZembrilote", "Very Fast"), 'V',
     "F1", true, false, 1, kNoGroup, RoomPhase::Any},
    {MenuItem::Fast, TopMenu::Speed, false, "fast", QT_TRANSLATE_NOOP("zem::TZembrilote", "Fast"), 'F', "F2", true,
     false, 2, kNoGroup, RoomPhase::Any},
    {MenuItem::Normal, TopMenu::Speed, false, "normal", QT_TRANSLATE_NOOP("zem::TZembrilote", "Normal"), 'N', "F3",
     true, false, 3, kNoGroup, RoomPhase::Any},
    {MenuItem::Slow, TopMenu::Speed, false, "slow", QT_TRANSLATE_NOOP("zem::TZembrilote", "Slow"), 'S', "F4", true,
     false, 4, kNoGroup, RoomPhase::Any},
    {MenuItem::VerySlow, TopMenu::Speed, false, "veryslow", QT_TRANSLATE_NOOP("zem::TZembrilote", "Very Slow"), 'w',
     "F5", true, false, 5, kNoGroup, RoomPhase::Any},
    {MenuItem::About, TopMenu::Help, false, "aboutItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "About"), 'A',
     "Ctrl+I", false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::Help, TopMenu::Help, false, "helpItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Help"), 'H', "Ctrl+H",
     false, false, 0, kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::ShowTopScores, TopMenu::Help, false, "showtopItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Show Topscore"), 'T', "Ctrl+T", false, false, 0, kLockedWhileRecording,
     RoomPhase::Any},
    {MenuItem::ClearTopScores, TopMenu::Help, false, "cleartopItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Clear Topscore"), 'C', "Ctrl+Shift+T", false, false, 0,
     kLockedWhileRecording, RoomPhase::Any},
    {MenuItem::ShowSolution, TopMenu::Help, true, "showsolItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Show Solution"), 'S', "Ctrl+U", false, false, 0, kLockedWhileRecording,
     RoomPhase::Any},
    {MenuItem::RecordSolution, TopMenu::Help, false, "recsolItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Record Solution"), 'R', "Ctrl+R", true, false, 0, kNoGroup,
     RoomPhase::Any},
    {MenuItem::Sound, TopMenu::Control, false, "soundItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Sound"), 'S',
     "Ctrl+S", true, true, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::StepSound, TopMenu::Control, false, "StepSound", QT_TRANSLATE_NOOP("zem::TZembrilote", "Step Sound"),
     't', "Ctrl+F", true, true, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::MouseControl, TopMenu::Control, false, "mouseItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Mouse Control"), 'M', "Ctrl+M", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::SmallScreen, TopMenu::Control, false, "smallscrItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Small Screen"), 'c', "Ctrl+L", true, true, 0, kNoGroup, RoomPhase::Any},
    // The picture enlarged n times, pixel for pixel; the window shows only
    // the items whose window fits the screen.
    {MenuItem::Zoom2, TopMenu::Control, true, "zoom2Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 2x"), '2',
     "Ctrl+2", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom3, TopMenu::Control, false, "zoom3Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 3x"), '3',
     "Ctrl+3", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom4, TopMenu::Control, false, "zoom4Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 4x"), '4',
     "Ctrl+4", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom5, TopMenu::Control, false, "zoom5Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 5x"), '5',
     "Ctrl+5", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom6, TopMenu::Control, false, "zoom6Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 6x"), '6',
     "Ctrl+6", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom7, TopMenu::Control, false, "zoom7Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 7x"), '7',
     "Ctrl+7", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom8, TopMenu::Control, false, "zoom8Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 8x"), '8',
     "Ctrl+8", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Zoom9, TopMenu::Control, false, "zoom9Item", QT_TRANSLATE_NOOP("zem::TZembrilote", "Zoom 9x"), '9',
     "Ctrl+9", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::FullScreen, TopMenu::Control, false, "fullScreenItem",
     QT_TRANSLATE_NOOP("zem::TZembrilote", "Full Screen"), 'F', "F11", true, false, 0, kNoGroup, RoomPhase::Any},
    {MenuItem::Rewind, TopMenu::Control, true, "rewindItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Rewind"), 'R',
     "Backspace", false, false, 0, kNoGroup, RoomPhase::Playing},
    // On for the player's own play, waiting or playing; the room loop switches it.
    {MenuItem::Hint, TopMenu::Control, false, "hintItem", QT_TRANSLATE_NOOP("zem::TZembrilote", "Hint"), 'H',
     "Ctrl+Shift+H", false, false, 0, kNoGroup, RoomPhase::Any},
};

inline constexpr std::size_t kMenuItemCount = sizeof(kMenuItems) / sizeof(kMenuItems[0]);

constexpr bool menuRowsInIdOrder() {
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
        if (static_cast<std::size_t>(kMenuItems[i].id) != i) return false;
    }
    return true;
}
static_assert(menuRowsInIdOrder(), "kMenuItems holds one row per MenuItem, in the enum's order");

constexpr const MenuItemRow& menuRow(MenuItem id) { return kMenuItems[static_cast<std::size_t>(id)]; }

// The Zoom items, 2x to 9x.
inline constexpr int kFirstZoom = 2;
inline constexpr int kLastZoom = 9;
constexpr MenuItem zoomItem(int zoom) {
    return static_cast<MenuItem>(static_cast<int>(MenuItem::Zoom2) + zoom - kFirstZoom);
}
static_assert(zoomItem(kLastZoom) == MenuItem::Zoom9);

constexpr bool inGroup(MenuItem id, MenuGroup group) { return (menuRow(id).groups & group) != 0; }

// The Speed item checkSpeedItem(n) puts the mark on; null for no such n.
constexpr const MenuItemRow* speedRow(int n) {
    for (const MenuItemRow& row : kMenuItems) {
        if (n > 0 && row.speed == n) return &row;
    }
    return nullptr;
}

}  // namespace zem
