// Indices of the menu bar's top menus and of the items the game addresses by
// position, counted from 0 with separators included.
#pragma once

namespace zem::menu {

inline constexpr int kGame = 0;
inline constexpr int kSpeed = 1;
inline constexpr int kHelp = 2;
inline constexpr int kControl = 3;

inline constexpr int kRecordSolutionItem = 6;  // in Help
inline constexpr int kSoundItem = 0;           // in Control
inline constexpr int kStepSoundItem = 1;
inline constexpr int kMouseItem = 2;
inline constexpr int kSmallScreenItem = 3;

}  // namespace zem::menu
