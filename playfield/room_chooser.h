// The room chooser's choice, apart from its list box: which entry it opens
// on and which room an entry stands for.
#pragma once

namespace zem {

// The entry (counted from 0) to select when the chooser opens on roomNumber,
// or -1 when no entry stands for that room.
constexpr int chooserEntryFor(int roomNumber, int entryCount) {
    return roomNumber >= 1 && roomNumber <= entryCount ? roomNumber - 1 : -1;
}

// The room an OK goes to: the selected entry's room, room 1 with no selection.
constexpr int roomForChooserEntry(int entry) {
    return entry >= 0 ? entry + 1 : 1;
}

}  // namespace zem
