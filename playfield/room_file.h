// The room file: whole 2556-byte records, no header, room n at record n - 1.
// This header gathers what the game, the editor and the room tool use to read
// and write rooms: the record layout, the character table and the file itself.
//
// Decisions on odd files, kept in one place:
// - a partial last record is not a room; fillRoomList notes its size so the
//   caller can report it once, and every whole record before it plays;
// - files of more than 200 records play their first 200 rooms (the completed
//   flags and the saved-game slots hold 200);
// - a read that fails after the file was opened ends the program through
//   fatalError with a message that names the file;
// - a write replaces the whole file (temporary file, flush, rename), with
//   the other rooms' bytes as they were, so a crash cannot tear a record and
//   a full disk leaves the old file whole; a failed write is said, not fatal;
// - a write goes only into the file the session opened: when another file
//   has taken its path since, nothing is written and the caller says so;
// - rooms built in memory from a room source are read like a file's, and
//   never written: callers refuse first (a source is edited as text).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "playfield/cell_codes.h"
#include "playfield/room_record.h"

namespace zem {

inline constexpr int kMaxPlayableRooms = 200;

class RoomFile {
public:
    enum class Mode { ReadOnly, ReadWrite };

    RoomFile() = default;
    ~RoomFile();
    RoomFile(const RoomFile&) = delete;
    RoomFile& operator=(const RoomFile&) = delete;

    struct OpenError {
        bool missing = false;  // there is no such file
        std::string reason;    // why it did not open, without the path
    };

    // Opens an existing regular file. False, with the reason in error, when it
    // is missing, a directory or cannot be opened in this mode.
    bool open(const std::string& path, Mode mode, std::string* error = nullptr);
    bool open(const std::string& path, Mode mode, OpenError& error);
    // Opens records built in memory under the name of their source.
    void openInMemory(const std::string& name, std::vector<RoomRecord> records);
    void close();
    bool isOpen() const { return fd_ >= 0 || inMemory_; }
    bool inMemory() const { return inMemory_; }
    bool writable() const { return fd_ >= 0 && mode_ == Mode::ReadWrite; }
    const std::string& path() const { return path_; }

    // Whole records in the file, and the bytes of a partial one after them.
    int recordCount() const { return recordCount_; }
    int trailingBytes() const { return trailingBytes_; }

    // Record index counted from 0. readRecord ends the program through
    // fatalError when the index is outside the file or the read fails. An
    // index outside the file, a file open for reading only and rooms in
    // memory are programming errors for writeRecord and end it too; every
    // other failure (the file replaced since it was opened, a full disk, a
    // write held back) leaves the file as it was and returns the message,
    // which names the file. "" when written.
    void readRecord(int index, RoomRecord& record) const;
    std::string writeRecord(int index, const RoomRecord& record);

    // While a reason is held, writeRecord writes nothing and returns it
    // (another game has this folder's files); "" writes again.
    void holdWrites(std::string reason) { writeHold_ = std::move(reason); }
    const std::string& writeHold() const { return writeHold_; }

    // Whether the file at path is still the one opened (device and inode,
    // through a link).
    bool stillAtItsPath() const;

private:
    int fd_ = -1;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string writeHold_;
    Mode mode_ = Mode::ReadOnly;
    std::string path_;
    int recordCount_ = 0;
    int trailingBytes_ = 0;
    bool inMemory_ = false;
    std::vector<RoomRecord> memory_;
};

// Writes a whole new room file: first to a temporary file beside it, then
// renamed over the target, so a failure never leaves a partly written file.
bool writeRoomFile(const std::string& path, std::span<const RoomRecord> records, std::string* error = nullptr);

// The names of the rooms of the open file, in file order (UTF-8).
struct RoomList {
    std::vector<std::string> names;
    int ignoredRecords = 0;  // whole records past the first 200
    int trailingBytes = 0;   // a partial last record, not a room

    int roomCount() const { return static_cast<int>(names.size()); }
};

void fillRoomList(const RoomFile& file, RoomList& list);

// Reads record roomNumber - 1 into the buffer and copies its room data.
void readRoomRecord(const RoomFile& file, int roomNumber, RoomRecordBuffer& buffer, RoomData& data);

// Stores the check value of the room data, copies it into the buffer and
// writes the whole buffer (name and solution as they stand) to record
// roomNumber - 1. "" when written, else the message (see writeRecord).
std::string writeRoomRecord(RoomFile& file, int roomNumber, RoomRecordBuffer& buffer, RoomData& data);

}  // namespace zem
