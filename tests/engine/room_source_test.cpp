// The room source text: parsing, its errors, formatting, and the way to and
// from records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfield/room_file.h"
#include "playfield/room_source.h"
#include "playfield/solution_packing.h"

namespace zem {
namespace {

// Takes room source text through parseRoomSources to a RoomSource, on through makeRoomRecord to a
// file record, and back through roomSourceFromRecord and formatRoomSource, expecting the same text
// or bytes at the end. gridOf and roomText build the input: gridOf pads short or missing rows with
// dots and cuts longer ones to give 28 rows of 42 characters, so tests that need a faulty row
// splice it into the finished text. What a record holds but the text cannot carry comes back as
// notes rather than as a failure, so a trip without loss also means no notes.
std::string gridOf(const std::vector<std::string>& rows) {
    std::string out;
    for (int r = 0; r < 28; ++r) {
        std::string line = r < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(r)] : "";
        line.resize(42, '.');
        out += line + "\n";
    }
    return out;
}

std::string roomText(const std::string& header = "name: A room\nbonus: 300\npattern: 2\n",
                     const std::vector<std::string>& rows = {"L.A", "", "Q"}) {
    return header + "grid:\n" + gridOf(rows);
}

TEST(RoomSource, ParsesKeysGridAndSolution) {
    const std::string text = "# a comment\n\nname:  Café au lait  \r\nbonus: 65535\npattern: 13\n"
                             "solution: L*4 H N*10 T Q p t K J\n" + std::string("grid:\n") +
                             gridOf({"L.A", "PQ@#%$!"});
    std::vector<RoomSource> rooms;
    std::string message;
    ASSERT_TRUE(parseRoomSources(text, "x.room", rooms, message)) << message;
    ASSERT_EQ(rooms.size(), 1u);
    const RoomSource& room = rooms[0];
    EXPECT_EQ(room.name, "Café au lait");
    EXPECT_EQ(room.data.bonus(), 65535);
    EXPECT_EQ(room.data.pattern(), 13);
    EXPECT_EQ(room.data.gridChar(1, 1), 'L');
    EXPECT_EQ(room.data.gridChar(2, 1), '.');
    EXPECT_EQ(room.data.gridChar(7, 2), '!');
    EXPECT_TRUE(roomCheckMatches(room.data));
    // L*4 gives four 76s and N*10 ten zeros, T is stored as 32, and lower case has codes of its
    // own: p is 112 and t is 116. That makes 4 + 1 + 10 + 6 = 21 steps.
    const std::vector<std::uint8_t> steps = {76, 76, 76, 76, 72, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 32, 81, 112, 116, 75, 74};
    EXPECT_EQ(room.steps, steps);
}

TEST(RoomSource, SeveralRoomsSeparatedByDashes) {
    const std::string text = roomText() + "---\n" + roomText("name: Second\nbonus: 1\npattern: 0\n") + "\n";
    std::vector<RoomSource> rooms;
    std::string message;
    ASSERT_TRUE(parseRoomSources(text, "x.room", rooms, message)) << message;
    ASSERT_EQ(rooms.size(), 2u);
    EXPECT_EQ(rooms[1].name, "Second");
    EXPECT_EQ(rooms[1].line, 34);
}

TEST(RoomSource, ErrorsNameTheFileAndLine) {
    struct Case {
        std::string text;
        std::string message;  // expected start of the message
    };
    const std::string ok = "name: A\nbonus: 3\npattern: 0\n";
    std::string longRow = roomText(ok);
    longRow.replace(longRow.find("L.A"), 3, "L.A.");
    std::string badChar = roomText(ok);
    badChar.replace(badChar.find("L.A"), 3, "L0A");
    std::string tab = roomText(ok);
    // The literal is split because a hex escape takes in the hex digits that follow it: joined,
    // the A would become part of the escape and make the single byte 0x1A.
    tab.replace(tab.find("L.A"), 3, "L\x01" "A");
    const Case cases[] = {
        {"colour: red\n" + roomText(ok), "r.room:1: unknown key \"colour\""},
        {"name: A\nname: B\n" + roomText("bonus: 3\npattern: 0\n"), "r.room:2: \"name\" given twice"},
        {roomText("name: A\nbonus: 65536\npattern: 0\n"), "r.room:2: bonus must be a number 0..65535"},
        {roomText("name: A\nbonus: -1\npattern: 0\n"), "r.room:2: bonus must be"},
        {roomText("name: A\nbonus: 12x\npattern: 0\n"), "r.room:2: bonus must be"},
        {roomText("name: A\nbonus: 3\npattern: 14\n"), "r.room:3: pattern must be a number 0..13"},
        {roomText("name: A\nbonus: 3\n"), "r.room:3: the room has no \"pattern:\""},
        {roomText("name: €\nbonus: 3\npattern: 0\n"), "r.room:1: the name must be UTF-8 text within Latin-1"},
        {roomText("name: " + std::string(256, 'n') + "\nbonus: 3\npattern: 0\n"), "r.room:1: the name is longer"},
        {roomText(ok + "solution: L*0\n"), "r.room:4: bad step \"L*0\""},
        {roomText(ok + "solution: L X\n"), "r.room:4: unknown step \"X\""},
        {roomText(ok + "solution: N*10001\n"), "r.room:4: bad step"},
        {roomText(ok + "solution: N*5000 L*5001\n"), "r.room:4: more than 10000 solution steps"},
        {longRow, "r.room:5: grid row 1 has 43 characters, not 42"},
        {badChar, "r.room:5: column 2: \"0\" is not a room character"},
        {tab, "r.room:5: column 2: byte 1 is not a room character"},
        {ok + "grid:\n" + gridOf({}).substr(0, 43 * 27), "r.room:31: the grid has 27 rows, not 28"},
        {roomText(ok) + "..........................................\n", "r.room:33: the grid has more than 28 rows"},
        {roomText(ok) + "#.........................................\n", "r.room:33: the grid has more than 28 rows"},
        {ok, "r.room:3: the room has no \"grid:\""},
        {"", "r.room: holds no room"},
        {"just text\n", "r.room:1: expected \"key: value\""},
    };
    for (const Case& k : cases) {
        std::vector<RoomSource> rooms;
        std::string message;
        EXPECT_FALSE(parseRoomSources(k.text, "r.room", rooms, message)) << k.message;
        EXPECT_EQ(message.substr(0, k.message.size()), k.message) << "got: " << message;
    }
}

// Every way an editor ends its lines reads as the same room, and no CR is
// left in a name (it would not come back through show and build).
TEST(RoomSource, LineEndsOfEveryKindReadAlike) {
    const std::string lf = roomText("name: Ends\nbonus: 7\npattern: 1\nsolution: L*3 J\n");
    auto withEnds = [&](const std::string& end) {
        std::string out;
        for (char ch : lf) out += ch == '\n' ? end : std::string(1, ch);
        return out;
    };
    std::string crAfterName = lf;
    // The doubled CRs go into the header, where an empty line is allowed, so it does not matter
    // whether the second one ends a line of its own.
    crAfterName.replace(crAfterName.find("Ends\n"), 5, "Ends\r\r\n");
    std::string crAtTheEnd = lf;
    crAtTheEnd.replace(crAtTheEnd.find("Ends\n"), 5, "Ends\r\r");
    struct Case { const char* what; std::string text; };
    const Case cases[] = {{"LF", lf},
                          {"CR LF", withEnds("\r\n")},
                          {"CR alone", withEnds("\r")},
                          {"CR CR LF after the name", crAfterName},
                          {"a name ending in two CRs", crAtTheEnd}};
    std::vector<RoomSource> expected;
    std::string message;
    ASSERT_TRUE(parseRoomSources(lf, "r.room", expected, message)) << message;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RoomSource> rooms;
        ASSERT_TRUE(parseRoomSources(c.text, "r.room", rooms, message)) << message;
        ASSERT_EQ(rooms.size(), 1u);
        EXPECT_EQ(rooms[0].name, "Ends");
        EXPECT_EQ(rooms[0].data.bytes, expected[0].data.bytes);
        EXPECT_EQ(rooms[0].steps, expected[0].steps);
        // Formatting gives back the LF text in every case, so the line ends of the source do not
        // survive into the output.
        EXPECT_EQ(formatRoomSource(rooms[0]), lf);
    }
}

TEST(RoomSource, AlternatingStepsTooLongToPackAreRefused) {
    std::string steps;
    // No two neighbours are equal, so there are no runs to pack and 1100 steps need 1100 bytes,
    // more than 1020, though far below the limit of 10000 steps.
    for (int i = 0; i < 1100; ++i) steps += i % 2 ? "H " : "L ";
    std::vector<RoomSource> rooms;
    std::string message;
    EXPECT_FALSE(parseRoomSources(roomText("name: A\nbonus: 3\npattern: 0\nsolution: " + steps + "\n"), "r.room",
                                  rooms, message));
    EXPECT_NE(message.find("does not fit in 1020 packed bytes"), std::string::npos) << message;
}

TEST(RoomSource, StepsFormatWithRepeatCounts) {
    std::vector<std::uint8_t> steps;
    std::string message;
    ASSERT_TRUE(parseSteps("  L*4 H\tN*10 T q ", steps, message)) << message;
    EXPECT_EQ(formatSteps(steps), "L*4 H N*10 T q");
    int unwritable = 0;
    const std::vector<std::uint8_t> odd = {76, 35, 35, 0};
    // Code 35 has no letter, so its steps are written as N. They still form a run of their own,
    // N*2, apart from the real N after them, and the counter adds up steps rather than runs.
    EXPECT_EQ(formatSteps(odd, &unwritable), "L N*2 N");
    EXPECT_EQ(unwritable, 2);
    // steps still holds the earlier list, so the empty result shows that parseSteps clears it. An
    // empty text is no error.
    EXPECT_TRUE(parseSteps("", steps, message));
    EXPECT_TRUE(steps.empty());
}

TEST(RoomSource, FormatParseAndRecordRoundTrip) {
    std::vector<RoomSource> rooms;
    std::string message;
    ASSERT_TRUE(parseRoomSources(roomText("name: Rond\nbonus: 12\npattern: 5\nsolution: H*300 L J*2\n"), "r.room",
                                 rooms, message))
        << message;
    RoomRecord record;
    ASSERT_TRUE(makeRoomRecord(rooms[0], record, message)) << message;
    // A run is stored as 128 + code followed by a count, and one byte counts no further than 255,
    // so H*300 needs two pairs. J*2 stays as two plain bytes. Together that is 4 + 1 + 2 = 7.
    EXPECT_EQ(record.solutionLength(), 7);  // 128+72 255, 128+72 45, 76, 74, 74

    std::vector<std::string> notes;
    const RoomSource shown = roomSourceFromRecord(record, notes);
    // GoogleTest evaluates the streamed message only when the check fails, so notes.front() is not
    // called on an empty list.
    EXPECT_TRUE(notes.empty()) << notes.front();
    const std::string text = formatRoomSource(shown);
    EXPECT_EQ(text, roomText("name: Rond\nbonus: 12\npattern: 5\nsolution: H*300 L J*2\n"));

    std::vector<RoomSource> again;
    ASSERT_TRUE(parseRoomSources(text, "again.room", again, message)) << message;
    RoomRecord rebuilt;
    ASSERT_TRUE(makeRoomRecord(again[0], rebuilt, message));
    EXPECT_EQ(rebuilt.bytes, record.bytes);
}

TEST(RoomSource, ShowNotesWhatTheSourceCannotCarry) {
    std::vector<RoomSource> rooms;
    std::string message;
    ASSERT_TRUE(parseRoomSources(roomText(), "r.room", rooms, message));
    RoomRecord clean;
    ASSERT_TRUE(makeRoomRecord(rooms[0], clean, message));

    struct Case {
        const char* what;
        void (*spoil)(RoomRecord&);
        const char* note;
    };
    // Byte 0 of a record is the length of the name, the room data starts at 256 and the solution
    // at 1536. The room data has 44 header bytes, then 44 bytes to a grid row: 256 + 44 is the
    // edge byte before column 1 of row 1, and 256 + 44 * 3 + 3 is column 3 of row 3. The odd
    // packing unpacks to two Ls and one more, three steps that build would store in other bytes.
    const Case cases[] = {
        {"flag byte", [](RoomRecord& r) { r.bytes[256 + 22] = 1; }, "unused bytes of the room data header"},
        {"row edge", [](RoomRecord& r) { r.bytes[256 + 44] = 'x'; }, "first or last bytes of grid rows"},
        {"grid byte", [](RoomRecord& r) { r.bytes[256 + 44 + 5] = 200; }, "outside the room character table"},
        {"name tail", [](RoomRecord& r) { r.bytes[200] = 1; }, "bytes after the name's length"},
        {"bytes 1532", [](RoomRecord& r) { r.bytes[1532] = 9; }, "two unused bytes before the solution"},
        {"solution tail", [](RoomRecord& r) { r.bytes[2000] = 9; }, "bytes after the stored solution"},
        {"odd packing", [](RoomRecord& r) {
             r.setSolutionLength(3);
             r.bytes[1536] = 128 + 76;
             r.bytes[1537] = 2;
             r.bytes[1538] = 76;
         }, "not packed as build packs it"},
        {"unknown code", [](RoomRecord& r) {
             r.setSolutionLength(1);
             r.bytes[1536] = '#';
         }, "codes the notation cannot write"},
        {"negative length", [](RoomRecord& r) { r.setSolutionLength(-1); }, "is negative"},
        {"pattern", [](RoomRecord& r) { r.bytes[256 + 17] = 14; }, "pattern 14 does not exist"},
        {"stale check", [](RoomRecord& r) { r.bytes[256 + 44 * 3 + 3] = 'R'; }, "check value does not match"},
        {"newline in name", [](RoomRecord& r) { r.bytes[2] = '\n'; }, "control characters"},
    };
    for (const Case& k : cases) {
        RoomRecord record = clean;
        k.spoil(record);
        std::vector<std::string> notes;
        roomSourceFromRecord(record, notes);
        bool found = false;
        // One spoiled byte can bring several notes, for instance a stale check value besides its
        // own, so the expected text is looked for in all of them.
        for (const std::string& n : notes) found = found || n.find(k.note) != std::string::npos;
        EXPECT_TRUE(found) << k.what << ": " << (notes.empty() ? "no notes" : notes.front());
    }
}

}  // namespace
}  // namespace zem

namespace zem {
namespace {

// Every shipped room reads back as source with nothing lost, and builds to
// the same bytes again.
TEST(RoomSource, ShippedRoomsRoundTrip) {
    RoomFile file;
    // The rooms come from the assets generated in the build folder, so those must exist before
    // this test runs.
    ASSERT_TRUE(file.open(std::string(ZEMBRILOTE_BUILD_DIR) + "/generated-assets/ROOMS.DAT", RoomFile::Mode::ReadOnly));
    // Without this check a file with no records would pass, because the loop would compare
    // nothing.
    ASSERT_GT(file.recordCount(), 0);
    EXPECT_EQ(file.trailingBytes(), 0);
    for (int i = 0; i < file.recordCount(); ++i) {
        RoomRecord record;
        file.readRecord(i, record);
        std::vector<std::string> notes;
        const RoomSource shown = roomSourceFromRecord(record, notes);
        EXPECT_TRUE(notes.empty()) << "room " << i + 1 << ": " << notes.front();
        std::vector<RoomSource> parsed;
        std::string message;
        ASSERT_TRUE(parseRoomSources(formatRoomSource(shown), "shown", parsed, message)) << message;
        RoomRecord rebuilt;
        ASSERT_TRUE(makeRoomRecord(parsed.front(), rebuilt, message)) << message;
        // The comparison covers the whole record, including the check value and the unused bytes
        // that the source text does not show.
        EXPECT_EQ(rebuilt.bytes, record.bytes) << "room " << i + 1;
    }
}

}  // namespace
}  // namespace zem
