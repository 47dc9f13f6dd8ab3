// The editor's undo and redo: every edit since the panel opened, as the state
// it replaced. A drag is one edit; typing in one text field joins one edit
// until another kind of edit comes between.
#pragma once

#include <string>
#include <vector>

#include "playfield/room_record.h"

namespace zem {

// What an edit can change: the room (grid, pattern) and the two text fields.
struct EditorState {
    RoomData data;
    std::string name;
    std::string bonus;

    bool operator==(const EditorState& other) const {
        return data.bytes == other.data.bytes && name == other.name && bonus == other.bonus;
    }
};

enum class EditKind { room, name, bonus };

class EditHistory {
public:
    void clear();
    // before is the state the edit replaces; a redo chain ends here.
    void record(const EditorState& before, EditKind kind);
    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // Swap current with the state before the last edit (or after the last undo).
    bool undo(EditorState& current);
    bool redo(EditorState& current);

private:
    std::vector<EditorState> undo_;
    std::vector<EditorState> redo_;
    // The kind of the last edit recorded, while text edits may still join it.
    bool joinable_ = false;
    EditKind lastKind_ = EditKind::room;
};

}  // namespace zem
