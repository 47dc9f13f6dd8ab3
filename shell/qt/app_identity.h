// The names the desktop and Qt know the game by: the desktop id that the
// menu entry, the icon and the window share, and the organisation and
// application names under which Qt keeps what it writes.
#pragma once

#include <QIcon>

namespace zem {

inline constexpr const char* kDesktopId = "org.zembrilote.zembrilote";

// Before the application object: the names, the version and the desktop id.
void setApplicationIdentity();

// After it: Qt's own settings (the file dialog's history) go to the game's
// folder in the user's configuration, not to a file of Qt's; the window icon.
void applyApplicationIdentity();

// The game's icon in every size it is built in.
QIcon gameIcon();

}  // namespace zem
