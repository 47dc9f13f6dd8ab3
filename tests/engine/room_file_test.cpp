// The room file on disk: counting records, the room list, reading and
// writing records in place, and the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "base/replace_file.h"
#include "playfield/room_file.h"
#include "tests/engine/room_fixtures.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

// Drives RoomFile, fillRoomList and the room record helpers against real files in a scratch folder
// that the fixture holds. writeRooms builds records through room and writes them with
// writeRoomFile; a test can then open the result and compare counts, names or bytes with what went
// in. Two numberings meet here: readRecord and writeRecord take an index from 0, while
// readRoomRecord and writeRoomRecord take a room number from 1. Misuse of an open file stops the
// program with a text that testing::fatalTextOf hands back, while a failed open or whole-file
// write returns false and fills a message.
class RoomFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder_.path(name); }

    static RoomRecord room(const std::string& name) {
        RoomRecord record;
        EXPECT_TRUE(record.setName(name));
        RoomData data = test::emptyRoom();
        test::put(data, 2, 2, "L");
        record.setRoomData(data);
        return record;
    }

    // Names count from 1, so the record at index 1 is "Room 2". The extra bytes are appended once
    // the whole file is written and stand for a record that was cut short.
    std::string writeRooms(const std::string& name, int count, int extraBytes = 0) {
        std::vector<RoomRecord> records;
        for (int i = 0; i < count; ++i) records.push_back(room("Room " + std::to_string(i + 1)));
        const std::string p = path(name);
        EXPECT_TRUE(writeRoomFile(p, records));
        if (extraBytes > 0) {
            std::ofstream out(p, std::ios::binary | std::ios::app);
            out << std::string(static_cast<std::size_t>(extraBytes), 'x');
        }
        return p;
    }

    testing::ScratchFolder folder_{"roomfile"};
};

TEST_F(RoomFileTest, CountsWholeRecordsAndNotesAPartialOne) {
    struct Case {
        int records, extra;
    };
    // The 2555 case has a long remainder and no record before it. It must count as 0 records, so a
    // record is larger than that. The last case is an empty file, which still opens and gives an
    // empty list.
    for (const Case k : {Case{3, 0}, Case{2, 100}, Case{0, 2555}, Case{0, 0}}) {
        const std::string p = writeRooms("f.dat", k.records, k.extra);
        RoomFile file;
        ASSERT_TRUE(file.open(p, RoomFile::Mode::ReadOnly));
        EXPECT_EQ(file.recordCount(), k.records);
        EXPECT_EQ(file.trailingBytes(), k.extra);
        RoomList list;
        fillRoomList(file, list);
        EXPECT_EQ(list.roomCount(), k.records);
        EXPECT_EQ(list.trailingBytes, k.extra);
        if (k.records > 1) {
            EXPECT_EQ(list.names[1], "Room 2");
        }
    }
}

TEST_F(RoomFileTest, FilesOfMoreThan200RecordsPlayTheFirst200) {
    const std::string p = writeRooms("big.dat", 203);
    RoomFile file;
    ASSERT_TRUE(file.open(p, RoomFile::Mode::ReadOnly));
    RoomList list;
    // A name left from an earlier fill must go: if fillRoomList appended, front() would be "stale"
    // and the count 201. Of the 203 records 200 are listed and 203 - 200 = 3 are reported as
    // ignored.
    list.names = {"stale"};
    fillRoomList(file, list);
    EXPECT_EQ(list.roomCount(), 200);
    EXPECT_EQ(list.ignoredRecords, 3);
    EXPECT_EQ(list.names.front(), "Room 1");
    EXPECT_EQ(list.names.back(), "Room 200");
}

TEST_F(RoomFileTest, RefusesMissingFilesAndDirectories) {
    RoomFile file;
    std::string error;
    EXPECT_FALSE(file.open(path("none.dat"), RoomFile::Mode::ReadWrite, &error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
    EXPECT_FALSE(file.open(folder_.dir().string(), RoomFile::Mode::ReadOnly, &error));
    EXPECT_NE(error.find("is a directory"), std::string::npos) << error;
    EXPECT_FALSE(file.isOpen());
}

TEST_F(RoomFileTest, ReadAndWriteRoomRecordsInPlace) {
    const std::string p = writeRooms("rw.dat", 3);
    RoomFile file;
    ASSERT_TRUE(file.open(p, RoomFile::Mode::ReadWrite));
    RoomRecordBuffer buffer;
    RoomData data;
    // The record arrives whole in buffer, and its room block is also copied into data. The grid is
    // then edited in data, the solution in buffer.
    readRoomRecord(file, 2, buffer, data);
    EXPECT_EQ(buffer.name(), "Room 2");
    EXPECT_EQ(data.bytes, buffer.roomData().bytes);

    // The editor's change: the check value is stored before the write, the
    // solution fields go back as they stand in the buffer.
    test::put(data, 5, 5, "Q");
    // This change comes after put stored its check value, so the match expected below rests on
    // writeRoomRecord storing a fresh one in the caller's data.
    data.bytes[0] = 0;
    buffer.setSolutionLength(1);
    buffer.solutionData()[0] = 76;
    writeRoomRecord(file, 2, buffer, data);
    EXPECT_TRUE(roomCheckMatches(data));

    RoomFile again;
    ASSERT_TRUE(again.open(p, RoomFile::Mode::ReadOnly));
    RoomRecordBuffer back;
    RoomData backData;
    readRoomRecord(again, 2, back, backData);
    // The file now holds the Q that was put into data, so equality with buffer shows that the
    // write carried data into buffer too.
    EXPECT_EQ(back.bytes, buffer.bytes);
    EXPECT_EQ(backData.gridChar(5, 5), 'Q');
    EXPECT_TRUE(roomCheckMatches(backData));
    readRoomRecord(again, 3, back, backData);
    EXPECT_EQ(back.name(), "Room 3") << "its neighbour is untouched";
    EXPECT_EQ(fs::file_size(p), 3u * kRoomRecordSize);
}

TEST_F(RoomFileTest, ReadingOrWritingOutsideTheFileStopsNamingIt) {
    const std::string p = writeRooms("two.dat", 2);
    RoomFile file;
    ASSERT_TRUE(file.open(p, RoomFile::Mode::ReadOnly));
    RoomRecord record;
    // Two records have the indexes 0 and 1, so 2 is the first past the end. In the next check
    // index 0 is in range, which leaves the read-only mode as the reason to stop.
    EXPECT_NE(testing::fatalTextOf([&] { file.readRecord(2, record); }).find(p), std::string::npos);
    EXPECT_NE(testing::fatalTextOf([&] { file.writeRecord(0, record); }).find("reading only"), std::string::npos);
}

TEST_F(RoomFileTest, RoomsInMemoryReadLikeAFileAndAreNeverWritten) {
    RoomFile file;
    file.openInMemory("lab.room", {room("One"), room("Two")});
    EXPECT_TRUE(file.isOpen());
    EXPECT_TRUE(file.inMemory());
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.path(), "lab.room");
    RoomList list;
    fillRoomList(file, list);
    EXPECT_EQ(list.names, (std::vector<std::string>{"One", "Two"}));
    RoomRecord record;
    EXPECT_NE(testing::fatalTextOf([&] { file.readRecord(2, record); }).find("lab.room"), std::string::npos);
    EXPECT_NE(testing::fatalTextOf([&] { file.writeRecord(0, record); }).find("programming error"), std::string::npos);
    EXPECT_FALSE(fs::exists(path("lab.room")));

    // Opening a file afterwards leaves memory behind.
    ASSERT_TRUE(file.open(writeRooms("one.dat", 1), RoomFile::Mode::ReadWrite));
    EXPECT_FALSE(file.inMemory());
    EXPECT_EQ(file.recordCount(), 1);
    file.close();
    EXPECT_FALSE(file.isOpen());
}

TEST_F(RoomFileTest, AFailedWriteLeavesTheOldFile) {
    const std::string p = writeRooms("keep.dat", 2);
    const auto before = fs::file_size(p);
    std::vector<RoomRecord> records{room("new")};
    std::string error;
    EXPECT_FALSE(writeRoomFile(path("nodir/x.dat"), records, &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos);
    EXPECT_EQ(fs::file_size(p), before);
}

// Whichever step fails, the message says which and leaves no temporary file
// behind; the file the write was meant to replace stays as it was.
TEST_F(RoomFileTest, AFailedReplaceNamesTheStepAndLeavesNoTemporaryFile) {
    std::vector<RoomRecord> records{room("new")};
    // A folder where the file should go: the temporary file is written, the
    // rename over the folder fails.
    const std::string target = path("taken.dat");
    fs::create_directory(target);
    // The folder inside makes the target a folder with contents, and it doubles as a witness that
    // the target was not cleared away for the new file.
    fs::create_directory(target + "/inside");
    std::string error;
    EXPECT_FALSE(writeRoomFile(target, records, &error));
    // rfind with position 0 is a prefix test: the message must begin with the step and the target,
    // while the reason after the colon is left open.
    EXPECT_EQ(error.rfind("cannot replace " + target + ": ", 0), 0u) << error;
    EXPECT_TRUE(fs::is_directory(target + "/inside"));
    EXPECT_TRUE(testing::filesBeside(target, ".new-").empty());

    // A whole write produces exactly the records, with nothing left beside it.
    const std::string p = writeRooms("whole.dat", 3);
    EXPECT_EQ(fs::file_size(p), 3u * kRoomRecordSize);
    EXPECT_TRUE(testing::filesBeside(p, ".new-").empty());
}

}  // namespace
}  // namespace zem
