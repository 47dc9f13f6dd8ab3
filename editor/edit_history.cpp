// Undo and redo stacks of the editor; see edit_history.h.
#include "editor/edit_history.h"

#include <utility>

namespace zem {

void EditHistory::clear() {
    undo_.clear();
    redo_.clear();
    joinable_ = false;
}

void EditHistory::record(const EditorState& before, EditKind kind) {
    redo_.clear();
    // One word typed is one edit, not one per letter.
    const bool joins = joinable_ && kind != EditKind::room && kind == lastKind_ && !undo_.empty();
    if (!joins) undo_.push_back(before);
    lastKind_ = kind;
    joinable_ = kind != EditKind::room;
}

bool EditHistory::undo(EditorState& current) {
    if (undo_.empty()) return false;
    redo_.push_back(std::move(current));
    current = std::move(undo_.back());
    undo_.pop_back();
    joinable_ = false;
    return true;
}

bool EditHistory::redo(EditorState& current) {
    if (redo_.empty()) return false;
    undo_.push_back(std::move(current));
    current = std::move(redo_.back());
    redo_.pop_back();
    joinable_ = false;
    return true;
}

}  // namespace zem
