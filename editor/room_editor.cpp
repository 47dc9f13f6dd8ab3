// Editing the room in memory cell by cell; see room_editor.h.
#include "editor/room_editor.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <utility>

#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "base/latin1.h"
#include "playfield/object_table.h"
#include "playfield/room_check.h"
#include "playfield/room_source.h"
#include "playfield/room_source_file.h"
#include "rules/headless_player.h"
#include "world/world.h"

namespace zem {

namespace {

// The cell code of kind k is 99 + k; object palette entry i is kind i + 1,
// big palette entry i kind kRots3x3 + i.
constexpr int kKindCodeBase = kFirstObjectCode - 1;
constexpr int kSpadeIndex = kSchoppen - 1;  // object palette entries drawn 1 x 1
constexpr int kBombIndex = kBom - 1;

// Columns and rows count from 1. occupancy() and mark() index their arrays with c - 1 and r - 1
// unchecked, so a cell worked out from mouse pixels or from a marker has to pass here first.
bool insideRoom(int c, int r) { return c >= 1 && c <= kRoomColumns && r >= 1 && r <= kRoomRows; }

}  // namespace

bool parseBonusText(std::string_view text, std::int32_t& bonus) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    // from_chars takes a leading minus but not a plus, so the plus is cut off by hand; a lone "+"
    // is then empty and refused.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The ec test refuses a value past 32 bits such as 3000000000, the end test refuses leftovers:
    // "12a" stops at the a with 12 read.
    if (ec != std::errc{} || end != text.data() + text.size()) return false;
    bonus = value;
    return true;
}

// Keeps a pointer to data, which must stay alive until close(). Occupancy starts empty here, so
// paintRoom has to run before the first mouse event, or a drag would take filled cells for free
// ones.
void RoomEditor::open(RoomData& data, std::string name, std::string bonus) {
    data_ = &data;
    patternNumber_ = data.pattern();
    saveEnabled_ = false;
    backup_ = data;
    occupancy_ = Occupancy{};
    buttonUp_ = true;
    dragging_ = false;
    name_ = std::move(name);
    bonus_ = std::move(bonus);
    history_.clear();
}

EditorState RoomEditor::state() const { return EditorState{data_ ? *data_ : RoomData{}, name_, bonus_}; }

void RoomEditor::apply(const EditorState& s) {
    *data_ = s.data;
    patternNumber_ = s.data.pattern();
    name_ = s.name;
    bonus_ = s.bonus;
    // paintRoom marks only cells that hold something, so markers of objects absent from the
    // restored room have to go first.
    occupancy_ = Occupancy{};
    paintRoom();
    saveEnabled_ = true;
}

void RoomEditor::setName(std::string text) {
    // Text equal to the stored one is no edit, so a field refilled after an undo adds nothing to
    // the history.
    if (!data_ || text == name_) return;
    history_.record(state(), EditKind::name);
    name_ = std::move(text);
}

void RoomEditor::setBonus(std::string text) {
    if (!data_ || text == bonus_) return;
    history_.record(state(), EditKind::bonus);
    bonus_ = std::move(text);
}

bool RoomEditor::undo() {
    if (!data_) return false;
    mouseUp();  // a drag still held ends here
    EditorState current = state();
    if (!history_.undo(current)) return false;
    apply(current);
    return true;
}

bool RoomEditor::redo() {
    if (!data_) return false;
    mouseUp();
    EditorState current = state();
    if (!history_.redo(current)) return false;
    apply(current);
    return true;
}

int RoomEditor::codeAt(int c, int r) const { return cellCodeOf(data_->gridChar(c, r)); }

// paintCell stores an object's code in its top-left cell only; the other cells of a 2 x 2 or 3 x 3
// object stay 0 in the room data and are known as taken through occupancy alone.
void RoomEditor::store(int code, int c, int r) {
    data_->setGridChar(c, r, static_cast<std::uint8_t>(charOfCellCode(code)));
}

void RoomEditor::drawEditorWall(int code, int c, int r) {
    canvas_->drawWall(code, c, r);
    mark(c, r, 1);
}

void RoomEditor::drawEditorSmallObject(int kind, int c, int r) {
    canvas_->drawSmallObject(kind, c, r);
    mark(c, r, 1);
}

void RoomEditor::drawEditorObject(int kind, int c, int r) {
    // mark() does not check its indexes, so an object whose footprint would pass the right or
    // bottom edge is dropped before any marker is written.
    if (c > kRoomColumns - 1 || r > kRoomRows - 1) return;
    canvas_->drawObject(kind, c, r);
    mark(c, r, -1);
    mark(c + 1, r, -2);
    mark(c, r + 1, -3);
    mark(c + 1, r + 1, -4);
}

void RoomEditor::drawEditorBigObject(int n, int c, int r) {
    if (c > kRoomColumns - 2 || r > kRoomRows - 2) return;
    canvas_->drawBigObject(n, c, r);
    // Markers run 10, 11, 12 along the top row and end with 18 at the bottom right; eraseAt works
    // back from them to the top-left cell.
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc) mark(c + dc, r + dr, 10 + 3 * dr + dc);
}

// Draws from the stored codes, row by row. It only adds markers: a caller that has emptied cells
// must clear their markers first, as apply and clearRoom do.
void RoomEditor::paintRoom() {
    if (!data_) return;
    canvas_->drawBackground(patternNumber_);
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            const int code = codeAt(c, r);
            // The covered cells of a larger object hold 0 too, and skipping them leaves the
            // markers set from its top-left cell.
            if (code <= 0) continue;
            const int kind = code - kKindCodeBase;
            if (code < kFirstObjectCode) {
                drawEditorWall(code, c, r);
            } else if (kind >= kRots3x3) {
                drawEditorBigObject(kind - kRots3x3 + 1, c, r);
            } else if (kind == kSchoppen || kind == kBom) {
                drawEditorSmallObject(kind, c, r);
            } else {
                drawEditorObject(kind, c, r);
            }
        }
    }
}

void RoomEditor::chooseTool(EditorPalette palette, int index) {
    // The wall limit is 48 - 1 = 47, so indexes 0 to 46 pass and become codes 1 to 47 in
    // paintCell.
    const int cells = palette == kWallPalette     ? kWallPaletteCells - 1
                      : palette == kObjectPalette ? kObjectPaletteCells
                                                  : kBigPaletteCells;
    if (index < 0 || index >= cells) return;
    toolPalette_ = palette;
    toolIndex_ = index;
}

// A cell's marker and code must go to 0 together: with the marker left, paintCell would refuse the
// cell, and with the code left, the next paintRoom would bring the object back.
void RoomEditor::eraseCell(int c, int r) {
    mark(c, r, 0);
    store(0, c, r);
    saveEnabled_ = true;
    canvas_->eraseCell(c, r);
}

void RoomEditor::eraseBlock(int c, int r, int size) {
    for (int dr = 0; dr < size; ++dr) {
        for (int dc = 0; dc < size; ++dc) {
            // A block recorded by a marker lies inside the room; guard anyway.
            if (insideRoom(c + dc, r + dr)) eraseCell(c + dc, r + dr);
        }
    }
}

bool RoomEditor::areaFree(int c, int r, int size) const {
    for (int dr = 0; dr < size; ++dr)
        for (int dc = 0; dc < size; ++dc)
            if (occupancy(c + dc, r + dr) != 0) return false;
    return true;
}

// Erases the whole object from whichever of its cells is hit, as the marker tells that cell's
// place in the object. An empty cell has marker 0 and matches no branch.
void RoomEditor::eraseAt(int c, int r) {
    const std::int32_t m = occupancy(c, r);
    if (m == 1) {
        eraseCell(c, r);
    } else if (m >= -4 && m <= -1) {
        // Marker -4 at column 6, row 9 gives dc = 1 and dr = 1, so the block starts at column 5,
        // row 8.
        const int dc = (m == -2 || m == -4) ? 1 : 0;
        const int dr = (m == -3 || m == -4) ? 1 : 0;
        eraseBlock(c - dc, r - dr, 2);
    } else if (m >= 10 && m <= 18) {
        // Marker 15 is 5 past 10: 5 % 3 = 2 columns and 5 / 3 = 1 row back to the top-left cell.
        eraseBlock(c - (m - 10) % 3, r - (m - 10) / 3, 3);
    }
}

void RoomEditor::paintCell(int c, int r) {
    switch (toolPalette_) {
        case kWallPalette:
            if (occupancy(c, r) != 0) return;
            drawEditorWall(toolIndex_ + 1, c, r);
            store(toolIndex_ + 1, c, r);
            break;
        case kObjectPalette:
            if (toolIndex_ == kSpadeIndex || toolIndex_ == kBombIndex) {
                if (occupancy(c, r) != 0) return;
                drawEditorSmallObject(toolIndex_ + 1, c, r);
            } else {
                // The edge tests come first because areaFree reads occupancy unchecked.
                if (c > kRoomColumns - 1 || r > kRoomRows - 1 || !areaFree(c, r, 2)) return;
                drawEditorObject(toolIndex_ + 1, c, r);
            }
            store(toolIndex_ + kFirstObjectCode, c, r);
            break;
        case kBigPalette:
            if (c > kRoomColumns - 2 || r > kRoomRows - 2 || !areaFree(c, r, 3)) return;
            drawEditorBigObject(toolIndex_ + 1, c, r);
            store(kKindCodeBase + kRots3x3 + toolIndex_, c, r);
            break;
    }
    saveEnabled_ = true;
}

void RoomEditor::mouseDown(int x, int y) {
    // Closes a drag whose release was not seen, so its changes still become an edit of their own.
    mouseUp();
    buttonUp_ = false;
    lastColumn_ = -1;
    lastRow_ = -1;
    const int c = x / kCellSize + 1;
    const int r = y / kCellSize + 1;
    if (!data_ || !insideRoom(c, r)) return;
    // The first cell decides for the whole drag: begun on something it erases, begun on an empty
    // cell it paints.
    eraseMode_ = occupancy(c, r) != 0;
    // Copied before mouseMove changes the first cell, so that one undo takes back the entire drag.
    dragBefore_ = state();
    dragging_ = true;
    mouseMove(x, y);
}

void RoomEditor::mouseUp() {
    buttonUp_ = true;
    if (!dragging_) return;
    dragging_ = false;
    // A drag over cells it could not change is no edit.
    if (data_ && data_->bytes != dragBefore_.data.bytes) history_.record(dragBefore_, EditKind::room);
}

void RoomEditor::mouseMove(int x, int y) {
    if (buttonUp_ || !data_) return;
    const int c = x / kCellSize + 1;  // truncates towards zero, as the panel always did
    const int r = y / kCellSize + 1;
    if (!insideRoom(c, r) || (c == lastColumn_ && r == lastRow_)) return;
    lastColumn_ = c;
    lastRow_ = r;
    if (eraseMode_) {
        eraseAt(c, r);
    } else {
        paintCell(c, r);
    }
}

void RoomEditor::clearRoom() {
    if (!data_) return;
    recordRoomEdit();
    for (int r = 1; r <= kRoomRows; ++r) {
        for (int c = 1; c <= kRoomColumns; ++c) {
            mark(c, r, 0);
            store(0, c, r);
        }
    }
    paintRoom();
    saveEnabled_ = true;
}

void RoomEditor::patternUp() {
    if (data_) recordRoomEdit();
    // Wraps from 13 to 0; a damaged room's larger pattern goes to 0 as well.
    patternNumber_ = patternNumber_ >= kEditorPatternCount - 1 ? 0 : patternNumber_ + 1;
    if (data_) {
        data_->setPattern(patternNumber_);
        paintRoom();
    }
    saveEnabled_ = true;
}

void RoomEditor::patternDown() {
    if (data_) recordRoomEdit();
    // A damaged room's pattern past 13 steps down into the range too.
    patternNumber_ = patternNumber_ <= 0 || patternNumber_ >= kEditorPatternCount ? kEditorPatternCount - 1
                                                                                   : patternNumber_ - 1;
    if (data_) {
        data_->setPattern(patternNumber_);
        paintRoom();
    }
    saveEnabled_ = true;
}

// Every refusal returns before *data_, the record buffer or the list is touched. The edited room
// and record are built as copies, written to the file, and copied into memory once the write has
// succeeded.
EditorSaveResult RoomEditor::save(std::string_view bonusText, std::string_view nameText, EditorSaveTarget target) {
    if (!data_) return {false, "Warning", "There is no room to save"};
    const RoomCounts counts = countRoom(*data_);
    if (counts.players != 1) return {false, "Warning", "There should be one Zembrilote in a room"};
    // More would stop the program each time the room is played.
    if (counts.objects > kMaxObjects) return {false, "Warning", "Too many moving objects"};
    std::int32_t bonus = 0;
    if (!parseBonusText(bonusText, bonus))
        return {false, "Warning", "Bonus: \"" + std::string(bonusText) + "\" is not a whole number"};
    std::string latin1;
    if (!utf8ToLatin1(nameText, latin1))
        return {false, "Warning", "Room Name: only Latin-1 characters can be stored in a room"};
    std::string name(nameText);
    // The limit counts Latin-1 bytes, one per character. Cutting there and converting back keeps a
    // two-byte UTF-8 character from being split.
    if (latin1.size() > static_cast<std::size_t>(kRoomNameMax)) {
        latin1.resize(static_cast<std::size_t>(kRoomNameMax));
        name = latin1ToUtf8(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(latin1.data()),
                                                           latin1.size()));
    }
    if (target.roomNumber < 1 || target.roomNumber > target.file.recordCount())
        return {false, "Warning", "The room is not in the open room file"};
    // The room as source text: what a refused or failed write gives the
    // designer to keep.
    auto asSource = [&] {
        RoomSource room;
        room.name = name;
        room.data = *data_;
        room.data.setBonus(bonus);
        room.steps = storedSolutionSteps(target.buffer);
        return formatRoomSource(room);
    };
    if (target.file.inMemory()) {
        return {false, "Warning",
                roomSourceWriteRefusal(target.file.path()) +
                    " Nothing was written; the details hold the room as source text, to copy into the source.",
                asSource()};
    }

    if (!target.file.writable())
        return {false, "Warning", "The room file " + target.file.path() + " is read-only: the room cannot be saved."};
    if (!target.file.writeHold().empty())
        return {false, "Warning", target.file.writeHold() + " The room is not saved.", asSource()};

    // A save that keeps a stored solution checks that it still solves the
    // room: the player would otherwise meet a Show Solution that fails.
    RoomData edited = *data_;
    edited.setBonus(bonus);  // its low 16 bits
    storeRoomCheck(edited);
    RoomRecordBuffer record = target.buffer;
    if (!storedSolutionSolves(record, edited)) {
        const SolutionQuestion::Answer answer =
            target.question ? target.question->keepStoredSolution(kSolutionBrokenText) : SolutionQuestion::Answer::keep;
        // record and edited are still copies here, so leaving now changes nothing, and the empty
        // texts give the panel no box to show.
        if (answer == SolutionQuestion::Answer::backToEditing) return {false, {}, {}};
        if (answer == SolutionQuestion::Answer::drop) {
            // Nothing of it stays: the field is as a room that never had one.
            record.setSolutionLength(0);
            const auto field = record.solutionData();
            std::fill(field.begin(), field.end(), std::uint8_t{0});
        }
    }
    record.setName(name);
    // Nothing in memory changes until the file holds the room.
    const std::string failure = writeRoomRecord(target.file, target.roomNumber, record, edited);
    if (!failure.empty()) {
        return {false, "Warning", failure + " The room is not saved; the details hold it as source text.", asSource()};
    }
    *data_ = edited;
    target.buffer = record;
    // The file may hold more records than the list has names, and the earlier check was against
    // recordCount().
    if (target.roomNumber <= target.list.roomCount())
        target.list.names[static_cast<std::size_t>(target.roomNumber - 1)] = name;
    return {true, {}, {}};
}

// Tests in the same order as save, so a room with two faults gets the same message from both.
std::string RoomEditor::testRefusal() const {
    if (!data_) return "There is no room to save";
    const RoomCounts counts = countRoom(*data_);
    if (counts.players != 1) return "There should be one Zembrilote in a room";
    if (counts.objects > kMaxObjects) return "Too many moving objects";
    return {};
}

bool storedSolutionSolves(const RoomRecord& record, const RoomData& data) {
    if (record.solutionLength() <= 0) return true;
    const RoomCounts counts = countRoom(data);
    // A room that cannot be set up counts as unsolved, and this test keeps it from reaching
    // playHeadless.
    if (counts.players != 1 || counts.objects > kMaxObjects) return false;
    auto world = std::make_unique<World>();
    return playHeadless(*world, data, storedSolutionSteps(record), HeadlessOptions{}).result == HeadlessResult::solved;
}

void RoomEditor::cancel() {
    if (data_) *data_ = backup_;
}

}  // namespace zem
