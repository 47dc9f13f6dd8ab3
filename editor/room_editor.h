// The room editor without its window: the tool, the occupancy of the drawn
// room, drag painting and erasing of whole objects, clearing, the pattern
// spin, and saving the room in memory back to its record. The Qt panel
// (editor/qt) forwards its events here and draws through EditorCanvas.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/edit_history.h"
#include "base/geometry.h"
#include "playfield/room_file.h"

namespace zem {

// Pixels of the paint box; the panel draws them from the game's pictures.
// Every operation draws at cell (column, row), pixel 12(c-1), 12(r-1).
class EditorCanvas {
public:
    virtual ~EditorCanvas() = default;
    virtual void drawBackground(int /*pattern*/) {}              // the whole box
    virtual void drawWall(int /*code*/, int /*c*/, int /*r*/) {}  // 12 x 12 tile 1..47
    virtual void drawSmallObject(int /*kind*/, int /*c*/, int /*r*/) {}  // spade, bomb
    virtual void drawObject(int /*kind*/, int /*c*/, int /*r*/) {}       // 24 x 24
    virtual void drawBigObject(int /*n*/, int /*c*/, int /*r*/) {}       // 1 rots3x3, 2 yzer3x3
    virtual void eraseCell(int /*c*/, int /*r*/) {}  // the background piece under the cell
};

enum EditorPalette : std::uint8_t { kWallPalette = 0, kObjectPalette = 1, kBigPalette = 2 };

inline constexpr int kWallPaletteCells = 48;  // 2 x 24; the last one has no tile
inline constexpr int kObjectPaletteCells = 12;
inline constexpr int kBigPaletteCells = 2;
inline constexpr int kEditorPatternCount = 14;  // 0 white, 1..13

// A refused save: the warning box to show, and a text to copy from when
// there is one. saved is true when written; a save the designer went back
// from has nothing to show.
struct EditorSaveResult {
    bool saved = false;
    std::string caption;
    std::string text;
    std::string details;
};

// What a save asks when the edited room is no longer solved by the stored
// solution: keep it, drop it (no stored solution, the field cleared), or go
// back to editing without saving.
class SolutionQuestion {
public:
    enum class Answer { keep, drop, backToEditing };
    virtual ~SolutionQuestion() = default;
    virtual Answer keepStoredSolution(const std::string& text) = 0;
};

inline constexpr const char* kSolutionBrokenText = "The stored solution no longer solves this room.";

// Where a save writes: the record in memory, its room in the file, the list.
struct EditorSaveTarget {
    RoomFile& file;
    int roomNumber;  // the room whose record is in memory
    RoomRecordBuffer& buffer;
    RoomList& list;
    SolutionQuestion* question = nullptr;  // none: a broken solution is kept
};

// Whether the record's stored solution, replayed headless as Show Solution
// plays it, solves data. True when there is no stored solution.
bool storedSolutionSolves(const RoomRecord& record, const RoomData& data);

class RoomEditor {
public:
    // Occupancy markers: 0 empty, 1 a wall or 1 x 1 object, -1..-4 the cells
    // of a 2 x 2 object (top-left, top-right, bottom-left, bottom-right),
    // 10 + 3 * row + column within a 3 x 3 object.
    using Occupancy = std::array<std::array<std::int32_t, kRoomRows>, kRoomColumns>;

    void setCanvas(EditorCanvas* canvas) { canvas_ = canvas ? canvas : &none_; }

    // FormShow: the room in memory is edited in place from now on; its
    // backup is taken, occupancy cleared, Save disabled, the undo history
    // emptied. name and bonus are the text fields as the panel fills them.
    void open(RoomData& data, std::string name = {}, std::string bonus = {});
    bool isOpen() const { return data_ != nullptr; }

    // pBoxPaint: background and every cell, marking occupancy.
    void paintRoom();

    // The palettes: the focused palette's current cell becomes the tool.
    // The wall palette's last cell (no tile) leaves the tool as it was.
    void chooseTool(EditorPalette palette, int index);
    EditorPalette toolPalette() const { return toolPalette_; }
    int toolIndex() const { return toolIndex_; }

    // Paint-box mouse events, in paint-box pixels.
    void mouseDown(int x, int y);
    void mouseMove(int x, int y);
    // The end of a drag: what it changed is one edit to undo.
    void mouseUp();

    void clearRoom();
    void patternUp();
    void patternDown();
    int patternNumber() const { return patternNumber_; }

    // nameEditChange (either edit) and every edit of the room enable Save.
    void markChanged() { saveEnabled_ = true; }
    // The text fields as typed: each change is an edit to undo.
    void setName(std::string text);
    void setBonus(std::string text);
    const std::string& name() const { return name_; }
    const std::string& bonus() const { return bonus_; }

    // Ctrl+Z and Ctrl+Shift+Z / Ctrl+Y: every edit since the panel opened.
    // True when something changed; the room is painted again, and the panel
    // takes the text fields from name() and bonus().
    bool undo();
    bool redo();
    bool canUndo() const { return history_.canUndo(); }
    bool canRedo() const { return history_.canRedo(); }
    bool saveEnabled() const { return saveEnabled_; }

    // saveBtnClick: refuses without exactly one Zembrilote, with more than
    // 100 objects, or with a bonus or name that cannot be stored; otherwise
    // stores the bonus's low 16 bits, the name in the list and the record,
    // and writes the record. Rooms built from a room source are not written:
    // the refusal gives the room as source text instead.
    EditorSaveResult save(std::string_view bonusText, std::string_view nameText, EditorSaveTarget target);

    // Test: why the room as it stands cannot be played ("" when it can); the
    // same refusals as Save's, since set-up would stop the program.
    std::string testRefusal() const;

    // cancelBtnClick: the backup goes back over the room data.
    void cancel();
    // The panel closed by either button.
    void close() { data_ = nullptr; }

    std::int32_t occupancy(int column, int row) const {
        return occupancy_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row - 1)];
    }
    const RoomData& backup() const { return backup_; }

private:
    int codeAt(int c, int r) const;
    void store(int code, int c, int r);
    void mark(int c, int r, std::int32_t marker) {
        occupancy_[static_cast<std::size_t>(c - 1)][static_cast<std::size_t>(r - 1)] = marker;
    }
    // Draw through the canvas and mark occupancy; the 2 x 2 and 3 x 3 ones
    // only where the whole footprint lies in the room.
    void drawEditorWall(int code, int c, int r);
    void drawEditorSmallObject(int kind, int c, int r);
    void drawEditorObject(int kind, int c, int r);
    void drawEditorBigObject(int n, int c, int r);
    void eraseCell(int c, int r);
    void eraseBlock(int c, int r, int size);
    bool areaFree(int c, int r, int size) const;
    void paintCell(int c, int r);
    void eraseAt(int c, int r);
    EditorState state() const;
    void apply(const EditorState& s);
    void recordRoomEdit() { history_.record(state(), EditKind::room); }

    EditorCanvas none_;
    EditorCanvas* canvas_ = &none_;
    RoomData* data_ = nullptr;
    RoomData backup_;
    Occupancy occupancy_{};
    int patternNumber_ = 0;
    EditorPalette toolPalette_ = kWallPalette;
    int toolIndex_ = 0;
    int lastColumn_ = -1;
    int lastRow_ = -1;
    bool buttonUp_ = true;
    bool eraseMode_ = false;
    bool saveEnabled_ = false;
    std::string name_;
    std::string bonus_;
    EditHistory history_;
    EditorState dragBefore_;  // the state a drag began on
    bool dragging_ = false;
};

// The bonus edit's text as a whole number (blanks around it allowed), or
// false when it is not one that fits 32 bits.
bool parseBonusText(std::string_view text, std::int32_t& bonus);

}  // namespace zem
