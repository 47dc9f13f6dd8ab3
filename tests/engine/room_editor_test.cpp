// The room editor's model: painting and erasing whole objects by drags,
// occupancy, the pattern spin, Cancel, and what Save refuses and writes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/room_editor.h"
#include "playfield/cell_codes.h"
#include "playfield/room_source.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shown_texts.h"

namespace zem {
namespace {

// Pixel at the middle of a cell.
int px(int cell) { return (cell - 1) * 12 + 6; }

// Stands in for the panel's drawing surface. Each call becomes one string of operation, value,
// column and row, so a test can compare a whole drawing sequence, order included. For example, a
// wall of code 4 in column 5, row 5 logs as "wall 4 5,5".
struct CanvasLog : EditorCanvas {
    std::vector<std::string> calls;
    void drawBackground(int p) override { calls.push_back("bg " + std::to_string(p)); }
    void drawWall(int code, int c, int r) override { add("wall", code, c, r); }
    void drawSmallObject(int kind, int c, int r) override { add("small", kind, c, r); }
    void drawObject(int kind, int c, int r) override { add("object", kind, c, r); }
    void drawBigObject(int n, int c, int r) override { add("big", n, c, r); }
    // Erasing has no kind or code to report, so the value is a fixed 0 that keeps the line in the
    // same shape as the others.
    void eraseCell(int c, int r) override { add("erase", 0, c, r); }
    void add(const char* what, int v, int c, int r) {
        calls.push_back(std::string(what) + " " + std::to_string(v) + " " + std::to_string(c) + "," +
                        std::to_string(r));
    }
};

// The editor works directly on data, the room handed to open(), so tests read results from data
// and drawing from canvas. The members are public because the refusal cases further down reach
// them from plain functions that take a RoomEditorTest.
class RoomEditorTest : public ::testing::Test {
public:
    void SetUp() override {
        data = test::emptyRoom();
        editor.setCanvas(&canvas);
    }

    // The log is emptied after the first painting, so a test's expected calls hold just what its
    // own edits draw. A test that checks the painting itself has to call open() and paintRoom()
    // directly.
    void openAndPaint() {
        editor.open(data);
        editor.paintRoom();
        canvas.calls.clear();
    }

    // The first cell gets both the press and a move, so each drag also leans on the rule that
    // staying in a cell acts once. The list must not be empty, because front() is read before
    // anything else.
    void drag(const std::vector<std::pair<int, int>>& cells) {
        editor.mouseDown(px(cells.front().first), px(cells.front().second));
        for (const auto& [c, r] : cells) editor.mouseMove(px(c), px(r));
        editor.mouseUp();
    }

    // Reads the room's own bytes, not the editor's view of them. The grid holds an object's
    // character in its top-left cell alone; the other cells it covers show up through occupancy().
    char at(int c, int r) const { return static_cast<char>(data.gridChar(c, r)); }
    int occupancyOf(int c, int r) const { return editor.occupancy(c, r); }

    RoomData data;
    RoomEditor editor;
    CanvasLog canvas;
};

TEST_F(RoomEditorTest, PaintRoomMarksEveryFootprint) {
    // The string fills consecutive cells: a wall in column 1, a small object in column 2 and the
    // top-left corner of a pot in column 3.
    test::put(data, 1, 1, "4@Q");
    test::put(data, 10, 10, "X");
    test::put(data, 42, 5, "R");   // a 2 x 2 object in column 42: not drawn
    test::put(data, 41, 27, "X");  // a 3 x 3 object past the edge: not drawn
    // A 2 x 2 object anchored in row 28 would need a row 29. The room is 42 columns by 28 rows, so
    // this one is left out as well.
    test::put(data, 20, 28, "L");
    editor.open(data);
    editor.paintRoom();
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"bg 0", "wall 4 1,1", "small 8 2,1", "object 5 3,1",
                                                       "big 1 10,10"}));
    EXPECT_EQ(editor.occupancy(1, 1), 1);
    EXPECT_EQ(editor.occupancy(2, 1), 1);
    // A 2 x 2 object numbers its cells -1 to -4, row by row from the top-left, so any covered cell
    // tells how far away the object's anchor is.
    const int pot[][3] = {{3, 1, -1}, {4, 1, -2}, {3, 2, -3}, {4, 2, -4}};
    for (const auto& p : pot) EXPECT_EQ(editor.occupancy(p[0], p[1]), p[2]);
    // A 3 x 3 object counts from 10 to 18 in the same row order: its anchor holds 10, the middle
    // cell 10 + 3 * 1 + 1 = 14 and the bottom-right 18. The ranges for the three sizes never meet,
    // so the value also gives the size.
    for (int dr = 0; dr < 3; ++dr)
        for (int dc = 0; dc < 3; ++dc) EXPECT_EQ(editor.occupancy(10 + dc, 10 + dr), 10 + 3 * dr + dc);
    // An object that does not fit leaves even its anchor cell unoccupied, although its character
    // is still in the grid.
    EXPECT_EQ(editor.occupancy(42, 5), 0);
    EXPECT_EQ(editor.occupancy(41, 27), 0);
    EXPECT_EQ(editor.occupancy(20, 28), 0);
}

TEST_F(RoomEditorTest, ADragFromAnEmptyCellPaintsAndSkipsOverlaps) {
    test::put(data, 8, 3, "4");
    openAndPaint();
    editor.chooseTool(kObjectPalette, 4);  // pot
    // Cells 3..9 of row 3: a pot at 3; 4 overlaps it; 5 takes a pot; 6 overlaps;
    // 7 would cover the wall at 8; 8 is the wall; 9 takes a pot.
    drag({{3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}});
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"object 5 3,3", "object 5 5,3", "object 5 9,3"}));
    EXPECT_EQ(at(3, 3), 'Q');
    // The pot at column 3 covers this cell, yet its character stays a dot. Overlaps therefore
    // cannot be found by looking at the grid characters alone.
    EXPECT_EQ(at(4, 3), '.');
    EXPECT_EQ(at(5, 3), 'Q');
    EXPECT_EQ(at(8, 3), '4');
    EXPECT_EQ(at(9, 3), 'Q');
    EXPECT_TRUE(editor.saveEnabled());
}

TEST_F(RoomEditorTest, ADragFromAFilledCellErasesWholeObjectsWhateverTheTool) {
    test::put(data, 3, 3, "Q");
    test::put(data, 5, 4, "4");
    test::put(data, 6, 3, "T");
    openAndPaint();
    // With a wall tool in hand, the empty cell on the way would turn into a wall if the drag
    // painted. What the first cell holds decides between painting and erasing for the whole drag.
    editor.chooseTool(kWallPalette, 0);
    // Start on the pot's bottom-right cell, pass an empty cell, the wall and
    // the big iron's middle-left cell.
    drag({{4, 4}, {5, 3}, {5, 4}, {6, 4}});
    // The checked block reaches past all three footprints, which span columns 3 to 8 and rows 3 to
    // 5, so stray changes beside them are caught too.
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(at(c, r), '.') << c << "," << r;
    for (int c = 1; c <= 10; ++c)
        for (int r = 1; r <= 6; ++r) EXPECT_EQ(editor.occupancy(c, r), 0) << c << "," << r;
    // One erase per covered cell: four for the pot, one for the wall and nine for the big iron.
    EXPECT_EQ(canvas.calls.size(), 4u + 1u + 9u);
    // The press was on 4,4, but erasing starts from the pot's top-left cell. The occupancy value
    // -4 there means one column and one row back, which is 3,3.
    EXPECT_EQ(canvas.calls.front(), "erase 0 3,3");
}

TEST_F(RoomEditorTest, APressOnOneCellOfABigObjectErasesItAll) {
    test::put(data, 20, 20, "X");
    openAndPaint();
    // This is the object's bottom-right cell, with occupancy 18. The offset 8 splits into two rows
    // and two columns, which leads back to the anchor at 20,20.
    editor.mouseDown(px(22), px(22));
    editor.mouseUp();
    EXPECT_EQ(at(20, 20), '.');
    EXPECT_EQ(canvas.calls.size(), 9u);
    editor.mouseMove(px(20), px(20));  // the button is up: nothing
    EXPECT_EQ(canvas.calls.size(), 9u);
}

TEST_F(RoomEditorTest, FootprintLimitsAtTheRoomEdges) {
    struct Case {
        EditorPalette palette;
        int index, c, r;
        bool painted;
    };
    // The last anchor that fits is 42 - size + 1 across and 28 - size + 1 down: 41,27 for a 2 x 2
    // object, 40,26 for a 3 x 3 one, and the corner 42,28 for anything of a single cell.
    const Case cases[] = {
        {kObjectPalette, 0, 41, 27, true},  {kObjectPalette, 0, 42, 10, false}, {kObjectPalette, 0, 10, 28, false},
        {kBigPalette, 0, 40, 26, true},     {kBigPalette, 1, 41, 10, false},    {kBigPalette, 0, 42, 10, false},
        {kBigPalette, 1, 10, 27, false},    {kBigPalette, 0, 10, 28, false},    {kObjectPalette, 7, 42, 28, true},
        {kObjectPalette, 11, 42, 28, true}, {kWallPalette, 46, 42, 28, true},
    };
    for (const Case& k : cases) {
        // Each case starts from an empty room. An object left by the case before could turn the
        // next press into an erase.
        data = test::emptyRoom();
        canvas.calls.clear();
        openAndPaint();
        editor.chooseTool(k.palette, k.index);
        drag({{k.c, k.r}});
        EXPECT_EQ(at(k.c, k.r) != '.', k.painted) << int(k.palette) << "/" << k.index << " at " << k.c << "," << k.r;
        // Painting is one canvas call whatever the object's size, unlike erasing, which is one
        // call per cell.
        EXPECT_EQ(canvas.calls.size(), k.painted ? 1u : 0u);
    }
}

TEST_F(RoomEditorTest, ToolsStoreTheirCharacters) {
    struct Case {
        EditorPalette palette;
        int index;
        char ch;
    };
    // Palette indexes start at 0 while wall codes start at 1, so wall index 3 draws code 4. The
    // rows take the first, a middle and the last usable wall, and objects of each size.
    const Case cases[] = {{kWallPalette, 0, '1'},   {kWallPalette, 9, 'A'},    {kWallPalette, 46, '%'},
                          {kObjectPalette, 0, 'S'}, {kObjectPalette, 2, 'L'},  {kObjectPalette, 4, 'Q'},
                          {kObjectPalette, 7, '@'}, {kObjectPalette, 11, 'J'}, {kBigPalette, 0, 'X'},
                          {kBigPalette, 1, 'T'}};
    for (const Case& k : cases) {
        data = test::emptyRoom();
        openAndPaint();
        editor.chooseTool(k.palette, k.index);
        drag({{5, 5}});
        EXPECT_EQ(at(5, 5), k.ch) << int(k.palette) << "/" << k.index;
    }
    // The wall palette's last cell has no tile and keeps the tool.
    editor.chooseTool(kWallPalette, 47);
    // These two values are the last row of the table above. A row added at its end changes what is
    // expected here.
    EXPECT_EQ(editor.toolPalette(), kBigPalette);
    EXPECT_EQ(editor.toolIndex(), 1);
}

TEST_F(RoomEditorTest, DragsActOncePerCellAndAgainAfterLeavingIt) {
    openAndPaint();
    editor.chooseTool(kWallPalette, 3);
    editor.mouseDown(px(5), px(5));
    // The press was at pixel 54 and this is 57; both fall in column 5, so nothing is drawn a
    // second time.
    editor.mouseMove(px(5) + 3, px(5));  // same cell
    // Division in C++ cuts towards zero, so -5 / 12 + 1 is still 1, while -13 / 12 + 1 is 0. At
    // the far side, 600 / 12 + 1 is 51, well past column 42.
    editor.mouseMove(-5, px(5));          // up to 11 pixels left still gives column 1
    editor.mouseMove(-13, px(5));         // column 0: outside
    editor.mouseMove(600, px(5));         // outside
    editor.mouseUp();
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"wall 4 5,5", "wall 4 1,5"}));
}

TEST_F(RoomEditorTest, ClearAndThePatternSpin) {
    test::put(data, 1, 1, "4QQ");
    openAndPaint();
    EXPECT_FALSE(editor.saveEnabled()) << "opening does not enable Save";
    editor.clearRoom();
    for (int c = 1; c <= 42; ++c)
        for (int r = 1; r <= 28; ++r) ASSERT_EQ(at(c, r), '.');
    // Clearing repaints the background once instead of erasing cell by cell.
    EXPECT_EQ(canvas.calls, (std::vector<std::string>{"bg 0"}));

    // There are fourteen patterns, 0 to 13, and the spin wraps at both ends. That is why fourteen
    // steps up end where they began, and two steps down from 0 give 12.
    editor.patternDown();
    EXPECT_EQ(editor.patternNumber(), 13);
    EXPECT_EQ(data.pattern(), 13);
    editor.patternUp();
    EXPECT_EQ(editor.patternNumber(), 0);
    for (int i = 0; i < 14; ++i) editor.patternUp();
    EXPECT_EQ(editor.patternNumber(), 0);
    editor.patternDown();
    editor.patternDown();
    EXPECT_EQ(data.pattern(), 12);

    // A damaged pattern byte steps back into 0..13 either way.
    for (const auto& [step, expected] : {std::pair{&RoomEditor::patternUp, 0}, std::pair{&RoomEditor::patternDown, 13}}) {
        data.setPattern(200);
        editor.open(data);
        (editor.*step)();
        // From 200 the step lands on the end it would wrap to. Taking a remainder instead would
        // give other values: 200 modulo 14 is 4, so up would show 5 and down 3.
        EXPECT_EQ(editor.patternNumber(), expected);
    }
}

// Undo walks back through every kind of edit since the panel opened, one
// step per drag and per word typed, and redo forward again; a new edit ends
// the redo chain.
TEST_F(RoomEditorTest, UndoAndRedoEveryEdit) {
    test::put(data, 1, 1, "4");
    editor.open(data, "Old", "100");
    editor.paintRoom();
    // These copies are taken between edits because the editor changes data in place; they are what
    // undo and redo are measured against.
    const RoomData opened = data;
    EXPECT_FALSE(editor.canUndo());

    editor.chooseTool(kWallPalette, 3);
    drag({{5, 5}, {6, 5}, {7, 5}});  // one drag: one edit
    const RoomData painted = data;
    // This drag starts on a wall just painted, so it erases. The wall in column 7 stays, which
    // keeps this state different from the opening one.
    drag({{5, 5}, {6, 5}});  // erasing
    const RoomData erased = data;
    // Three calls, as typing would make them, count as one undo step. Undoing goes straight from
    // "New" to "Old".
    for (const char* text : {"N", "Ne", "New"}) editor.setName(text);
    editor.setBonus("250");
    editor.patternUp();
    editor.clearRoom();
    drag({{40, 27}});  // a click on an empty cell with a wall tool paints it

    struct Step { const char* what; const RoomData* data; const char* name; const char* bonus; int pattern; };
    RoomData cleared = data;
    // The state before the click is rebuilt from the final one by taking its single character out
    // again. Clear keeps the pattern, so this copy still has pattern 1.
    cleared.setGridChar(40, 27, '.');
    RoomData patterned = erased;
    patterned.setPattern(1);
    // Each row is the state expected after undoing the edit it names, newest edit first. Name and
    // bonus are kept apart from the room's bytes while editing, so undoing those two leaves the
    // bytes as they were.
    const Step back[] = {
        {"the click", &cleared, "New", "250", 1},
        {"Clear", &patterned, "New", "250", 1},
        {"the pattern", &erased, "New", "250", 0},
        {"the bonus", &erased, "New", "100", 0},
        {"the name, typed as one word", &erased, "Old", "100", 0},
        {"the erasing drag", &painted, "Old", "100", 0},
        {"the painting drag", &opened, "Old", "100", 0},
    };
    for (const Step& step : back) {
        ASSERT_TRUE(editor.undo()) << step.what;
        EXPECT_EQ(data.bytes, step.data->bytes) << step.what;
        EXPECT_EQ(editor.name(), step.name) << step.what;
        EXPECT_EQ(editor.bonus(), step.bonus) << step.what;
        EXPECT_EQ(editor.patternNumber(), step.pattern) << step.what;
    }
    EXPECT_FALSE(editor.undo()) << "nothing before the opening";
    EXPECT_EQ(occupancyOf(5, 5), 0) << "occupancy follows the room put back";

    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(data.bytes, painted.bytes);
    // Occupancy must follow redo as well as undo. If it went stale, the next press on this cell
    // would paint where it should erase.
    EXPECT_EQ(occupancyOf(5, 5), 1);
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(data.bytes, erased.bytes);
    editor.setBonus("7");  // a new edit: the rest of the redo chain is gone
    EXPECT_FALSE(editor.redo());
    // Undoing the new bonus leaves it waiting on the redo chain, which the press without effect
    // below must not disturb.
    ASSERT_TRUE(editor.undo());
    EXPECT_EQ(editor.bonus(), "100");

    // A press that changes nothing is no edit (it would end the redo chain);
    // opening again starts a fresh history.
    editor.chooseTool(kObjectPalette, 4);
    drag({{42, 28}});  // a 2 x 2 object does not fit in the corner
    ASSERT_TRUE(editor.redo());
    EXPECT_EQ(editor.bonus(), "7");
    editor.open(data);
    EXPECT_FALSE(editor.canUndo());
}

TEST_F(RoomEditorTest, CancelPutsTheBackupBack) {
    test::put(data, 1, 1, "L");
    // Taken before opening, so it is independent of the backup the editor keeps for itself.
    const RoomData before = data;
    openAndPaint();
    editor.chooseTool(kWallPalette, 0);
    drag({{10, 10}, {11, 10}});
    editor.patternUp();
    editor.clearRoom();
    editor.cancel();
    EXPECT_EQ(data.bytes, before.bytes);
}

// Runs saves against a real file of two rooms, the second with a stored solution. Edits go to room
// 2, so room 1 shows whether a save touches its neighbour.
class EditorSaveTest : public RoomEditorTest {
protected:
    void SetUp() override {
        RoomEditorTest::SetUp();
        path = folder.path("rooms.dat");
        std::vector<RoomSource> rooms;
        std::string message;
        const std::string grid = [] {
            std::string g;
            // The first row is the player, a dot and a wall, filled up with 39 dots to 42
            // characters. The other 27 rows are empty.
            for (int r = 0; r < 28; ++r) g += (r == 0 ? std::string("L.A") + std::string(39, '.') : std::string(42, '.')) + "\n";
            return g;
        }();
        ASSERT_TRUE(parseRoomSources("name: One\nbonus: 5\npattern: 0\ngrid:\n" + grid +
                                         "---\nname: Two\nbonus: 7\npattern: 3\nsolution: L*4 J\ngrid:\n" + grid,
                                     "t.room", rooms, message))
            << message;
        std::vector<RoomRecord> records(2);
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(makeRoomRecord(rooms[static_cast<std::size_t>(i)], records[static_cast<std::size_t>(i)], message));
        ASSERT_TRUE(writeRoomFile(path, records));
        ASSERT_TRUE(file.open(path, RoomFile::Mode::ReadWrite));
        fillRoomList(file, list);
        // Room numbers here count from 1, while readRecord() counts from 0. The buffer takes the
        // whole record, and data the part the editor works on.
        readRoomRecord(file, 2, buffer, data);
        openAndPaint();
    }

    EditorSaveResult save(const std::string& bonus, const std::string& name) {
        // No one is named here to ask about a stored solution. The tests that use this helper
        // expect the solution to stay in the record.
        EditorSaveResult result = editor.save(bonus, name, EditorSaveTarget{file, 2, buffer, list});
        zem::testing::noteShownTexts(result.caption, result.text);  // the panel shows these
        return result;
    }

    RoomRecord stored(int room) {
        // Opens the file afresh, so the answer comes from what is on disk and not from the list,
        // the buffer or the RoomFile the editor wrote through.
        RoomFile again;
        EXPECT_TRUE(again.open(path, RoomFile::Mode::ReadOnly));
        RoomRecord record;
        again.readRecord(room - 1, record);
        return record;
    }

    // Members are destroyed in reverse order, so being declared before file lets the file object
    // go first and the folder after it.
    zem::testing::ScratchFolder folder{"editor"};
    std::string path;
    RoomFile file;
    RoomList list;
    RoomRecordBuffer buffer;
};

TEST_F(EditorSaveTest, SaveWritesTheRoomNameAndBonusAndKeepsTheSolution) {
    editor.chooseTool(kObjectPalette, 4);
    drag({{10, 10}});
    ASSERT_TRUE(save("-1", "Zwei é").saved);
    const RoomRecord record = stored(2);
    EXPECT_EQ(record.name(), "Zwei é");
    EXPECT_EQ(list.names[1], "Zwei é");
    EXPECT_EQ(list.names[0], "One");
    const RoomData written = record.roomData();
    EXPECT_EQ(written.bytes[18], 255);
    EXPECT_EQ(written.bytes[19], 255);
    // The bonus takes two bytes and is read back unsigned, so -1 returns as 65535.
    EXPECT_EQ(written.bonus(), 65535);
    EXPECT_EQ(written.gridChar(10, 10), 'Q');
    EXPECT_EQ(written.pattern(), 3);
    EXPECT_TRUE(roomCheckMatches(written));
    EXPECT_EQ(storedSolutionSteps(record), (std::vector<std::uint8_t>{76, 76, 76, 76, 74}));
    EXPECT_EQ(stored(1).name(), "One") << "the other room is untouched";

    // It reads back as source without anything lost.
    std::vector<std::string> notes;
    const RoomSource shown = roomSourceFromRecord(record, notes);
    EXPECT_TRUE(notes.empty());
    RoomRecord rebuilt;
    std::string message;
    ASSERT_TRUE(makeRoomRecord(shown, rebuilt, message));
    // Comparing whole records covers name, bonus, pattern, grid and solution in one go.
    EXPECT_EQ(rebuilt.bytes, record.bytes);
}

TEST_F(EditorSaveTest, BonusBeyondSixteenBitsKeepsItsLowBits) {
    ASSERT_TRUE(save(" 70000 ", "").saved);
    // 70000 - 65536 leaves 4464. The spaces around the number in the typed text are accepted.
    EXPECT_EQ(stored(2).roomData().bonus(), 70000 - 65536);
    EXPECT_EQ(stored(2).name(), "") << "an empty name is stored empty";
}

TEST_F(EditorSaveTest, RefusalsWriteNothingAndKeepTheEdits) {
    struct Case {
        const char* what;
        // A plain function pointer, so the edits below must be lambdas without captures; the
        // fixture comes in as the argument.
        void (*edit)(RoomEditorTest&);
        std::string bonus;
        std::string name;
        std::string text;
    };
    const Case cases[] = {
        {"no Zembrilote", [](RoomEditorTest& t) { t.drag({{1, 1}}); }, "1", "n",
         "There should be one Zembrilote in a room"},
        {"two", [](RoomEditorTest& t) {
             t.editor.chooseTool(kObjectPalette, 2);
             t.drag({{20, 20}});
         }, "1", "n", "There should be one Zembrilote in a room"},
        {"101 objects", [](RoomEditorTest& t) {
             t.editor.chooseTool(kObjectPalette, 7);
             std::vector<std::pair<int, int>> cells;
             // Fills rows 5 and 6 from column 1 to 40 and row 7 up to column 20. These 100
             // single-cell objects and the player already in the room make 101.
             for (int i = 0; i < 100; ++i) cells.push_back({1 + i % 40, 5 + i / 40});
             t.drag(cells);
         }, "1", "n", "Too many moving objects"},
        {"bonus text", [](RoomEditorTest&) {}, "12a", "n", "Bonus: \"12a\" is not a whole number"},
        {"empty bonus", [](RoomEditorTest&) {}, "", "n", "Bonus: \"\" is not a whole number"},
        {"huge bonus", [](RoomEditorTest&) {}, "99999999999", "n", "Bonus: \"99999999999\" is not a whole number"},
        {"name", [](RoomEditorTest&) {}, "1", "€", "Room Name: only Latin-1 characters can be stored in a room"},
    };
    const RoomRecord before = stored(2);
    for (const Case& k : cases) {
        // Goes back to the room as read from the file. This works for each case in turn because a
        // refused save leaves the buffer as it was.
        data = buffer.roomData();
        openAndPaint();
        k.edit(*this);
        const RoomData edited = data;
        const EditorSaveResult result = save(k.bonus, k.name);
        EXPECT_FALSE(result.saved) << k.what;
        EXPECT_EQ(result.caption, "Warning") << k.what;
        EXPECT_EQ(result.text, k.text) << k.what;
        EXPECT_EQ(data.bytes, edited.bytes) << k.what << ": the edits stay";
        EXPECT_EQ(stored(2).bytes, before.bytes) << k.what << ": nothing written";
        EXPECT_EQ(list.names[1], "Two") << k.what;
    }
}

TEST_F(EditorSaveTest, AReadOnlyRoomFileRefusesTheSaveAndKeepsTheEdits) {
    ASSERT_TRUE(file.open(path, RoomFile::Mode::ReadOnly));
    editor.chooseTool(kObjectPalette, 4);
    drag({{10, 10}});
    const RoomRecord before = stored(2);
    // Bonus and name are both valid here, so the refusal can come from the file's mode alone.
    const EditorSaveResult result = save("9", "Drie");
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.text, "The room file " + path + " is read-only: the room cannot be saved.");
    EXPECT_EQ(data.gridChar(10, 10), 'Q') << "the edits stay for a Cancel or another try";
    EXPECT_EQ(stored(2).bytes, before.bytes);
    EXPECT_EQ(list.names[1], "Two");
}

TEST_F(EditorSaveTest, ARoomFromASourceIsGivenAsSourceTextAndNotWritten) {
    std::vector<RoomRecord> records(2);
    // The records have to be read before openInMemory() replaces what the file object holds. The
    // file on disk stays, so stored() can still show that nothing was written.
    for (int i = 0; i < 2; ++i) file.readRecord(i, records[static_cast<std::size_t>(i)]);
    file.openInMemory("/designs/lab.room", records);
    editor.chooseTool(kObjectPalette, 4);
    drag({{10, 10}});
    const RoomData edited = data;

    const EditorSaveResult refused = save("42", "Zwei");
    EXPECT_FALSE(refused.saved);
    EXPECT_EQ(refused.caption, "Warning");
    // rfind() with position 0 matches at the very start or not at all, so this compares the
    // beginning of the text and leaves its remainder unchecked.
    EXPECT_EQ(refused.text.rfind("These rooms come from the room source /designs/lab.room, which is edited as text. "
                                 "Nothing was written;",
                                 0),
              0u)
        << refused.text;
    EXPECT_EQ(data.bytes, edited.bytes) << "the edits stay until Cancel";
    EXPECT_EQ(list.names[1], "Two");
    EXPECT_EQ(stored(2).name(), "Two");

    // The details are the edited room as it would be saved, stored solution
    // included.
    std::vector<RoomSource> rooms;
    std::string message;
    ASSERT_TRUE(parseRoomSources(refused.details, "details", rooms, message)) << message << "\n" << refused.details;
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "Zwei");
    EXPECT_EQ(rooms[0].data.bonus(), 42);
    EXPECT_EQ(rooms[0].data.gridChar(10, 10), 'Q');
    EXPECT_EQ(rooms[0].data.pattern(), 3);
    EXPECT_EQ(rooms[0].steps, (std::vector<std::uint8_t>{76, 76, 76, 76, 74}));

    // Faults of the room itself still come first.
    drag({{1, 1}});
    const EditorSaveResult faulty = save("42", "Zwei");
    EXPECT_EQ(faulty.text, "There should be one Zembrilote in a room");
    EXPECT_EQ(faulty.details, "");
}

// Save replays the stored solution on the room as edited: still solved, it
// is kept without a word; no longer solved, the designer chooses to keep it,
// drop it (nothing of it stays in the record), or go back to editing with
// nothing written.
TEST_F(EditorSaveTest, SaveChecksTheStoredSolutionAgainstTheEditedRoom) {
    using Answer = SolutionQuestion::Answer;
    // Gives a preset answer and notes each question, so a test can tell a silent save from one
    // that asked.
    struct Answers : SolutionQuestion {
        Answer answer = Answer::keep;
        std::vector<std::string> asked;
        Answer keepStoredSolution(const std::string& text) override {
            asked.push_back(text);
            return answer;
        }
    } answers;
    const std::vector<std::uint8_t> stored2 = storedSolutionSteps(stored(2));
    ASSERT_FALSE(stored2.empty());
    // The list of questions is emptied first, so what it holds afterwards belongs to this one
    // save.
    auto saveWith = [&](bool keep) {
        answers.answer = keep ? Answer::keep : Answer::drop;
        answers.asked.clear();
        return editor.save("7", "Two", EditorSaveTarget{file, 2, buffer, list, &answers});
    };

    // A pot right above the target falls in whatever the stored steps do.
    editor.chooseTool(kObjectPalette, 4);
    drag({{5, 1}});
    editor.chooseTool(kWallPalette, kTargetCode - 1);
    drag({{5, 27}});
    // Drop is the answer on purpose: had the question been asked, the solution would be gone and
    // the comparison below would fail.
    ASSERT_TRUE(saveWith(false).saved);
    EXPECT_TRUE(answers.asked.empty()) << "a solution that still solves is kept without a question";
    EXPECT_EQ(storedSolutionSteps(stored(2)), stored2);

    drag({{5, 27}});  // the target erased: nothing solves the room now
    const RoomRecord before = stored(2);
    answers.answer = Answer::backToEditing;
    const EditorSaveResult back = editor.save("8", "Zwei", EditorSaveTarget{file, 2, buffer, list, &answers});
    EXPECT_FALSE(back.saved);
    EXPECT_EQ(back.text, "") << "nothing to say";
    EXPECT_EQ(answers.asked, std::vector<std::string>{kSolutionBrokenText});
    EXPECT_EQ(stored(2).bytes, before.bytes) << "back to editing: nothing written";
    EXPECT_EQ(buffer.solutionLength(), before.solutionLength());
    EXPECT_EQ(list.names[1], before.name());

    ASSERT_TRUE(saveWith(true).saved);
    EXPECT_EQ(answers.asked, std::vector<std::string>{kSolutionBrokenText});
    EXPECT_EQ(storedSolutionSteps(stored(2)), stored2) << "kept as asked";

    ASSERT_TRUE(saveWith(false).saved);
    EXPECT_EQ(answers.asked.size(), 1u);
    EXPECT_EQ(stored(2).solutionLength(), 0) << "dropped as asked";
    const RoomRecord dropped = stored(2);
    // The whole solution area is looked at, not just the recorded length, since old steps could
    // linger behind a length of 0.
    const auto field = dropped.solutionData();
    EXPECT_TRUE(std::all_of(field.begin(), field.end(), [](std::uint8_t b) { return b == 0; }))
        << "no byte of the dropped solution stays";
    std::vector<std::string> notes;
    roomSourceFromRecord(dropped, notes);
    // The text after << is evaluated just when the check fails, which is when notes has a first
    // entry to read.
    EXPECT_TRUE(notes.empty()) << notes.front();
    EXPECT_EQ(stored(2).name(), "Two");
    ASSERT_TRUE(saveWith(false).saved);
    EXPECT_TRUE(answers.asked.empty()) << "no stored solution, no question";
}

TEST(BonusText, WholeNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The two long numbers sit at the limits of 32 bits: 2147483648 is one more than fits, while
    // -2147483648 is the lowest value that does. Surrounding spaces and a leading plus are
    // accepted.
    const Case cases[] = {{"300", true, 300},  {" -1 ", true, -1}, {"+7", true, 7},     {"", false, 0},
                          {"1.5", false, 0},   {"x", false, 0},    {"2147483648", false, 0},
                          {"-2147483648", true, INT32_MIN}};
    for (const Case& k : cases) {
        std::int32_t v = 0;
        EXPECT_EQ(parseBonusText(k.text, v), k.ok) << k.text;
        // For refused text only the return value is checked; what the call leaves in v is not part
        // of the rule.
        if (k.ok) {
            EXPECT_EQ(v, k.value) << k.text;
        }
    }
}

}  // namespace
}  // namespace zem
