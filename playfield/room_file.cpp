// Reading and writing room records with plain POSIX calls: positioned reads
// of whole records; a write replaces the whole file through replaceFile.
#include "playfield/room_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "base/replace_file.h"
#include "base/fatal_error.h"

namespace zem {

namespace {

// Keeps one source of rooms open at a time, a file descriptor or records in memory, and serves
// fixed-size records by index. Both ways of opening start with close and then set the record count
// that bounds readRecord and writeRecord. The free functions turn room numbers from 1 into indexes
// from 0, collect names, or replace a whole file without an open RoomFile. A failed open is
// returned to the caller, while a failure on an open file goes to fatalError.
std::string systemReason() { return std::strerror(errno); }

// pread may move fewer bytes than asked for; go on until all are moved.
// False with the reason on an error, or when the file ends first (it was
// shortened since it was opened; errno says nothing then).
bool readAll(int fd, std::uint8_t* data, std::size_t size, off_t offset, std::string& why) {
    while (size > 0) {
        const ssize_t n = ::pread(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = systemReason();
            return false;
        }
        if (n == 0) {
            why = "the file ends early: it was shortened after it was opened";
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

// The cast comes before the product so that it is computed in off_t. Index 2, which is room 3,
// starts at byte 5112.
off_t recordOffset(int index) { return static_cast<off_t>(index) * kRoomRecordSize; }

}  // namespace

RoomFile::~RoomFile() { close(); }

bool RoomFile::open(const std::string& path, Mode mode, std::string* error) {
    OpenError why;
    const bool opened = open(path, mode, why);
    if (!opened && error) *error = path + ": " + why.reason;
    return opened;
}

bool RoomFile::open(const std::string& path, Mode mode, OpenError& error) {
    close();
    error = OpenError{};
    auto fail = [&](const std::string& why) {
        error.reason = why;
        return false;
    };
    // Non-blocking, so a pipe or a device of that name is refused below
    // instead of waiting for a writer; on a regular file it changes nothing.
    const int fd = ::open(path.c_str(), (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error.missing = errno == ENOENT;
        // Opened for writing, a directory fails here and not at the check below.
        if (errno == EISDIR) return fail("is a directory, not a room file");
        return fail(error.missing ? "no such file" : systemReason());
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const std::string why = systemReason();
        ::close(fd);
        return fail(why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? "is a directory, not a room file" : "is not a regular file");
    }
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::uint64_t whole = size / kRoomRecordSize;
    if (whole > 0x7FFFFFFF / kRoomRecordSize) {
        ::close(fd);
        return fail("is far too large to be a room file");
    }
    fd_ = fd;
    device_ = st.st_dev;
    inode_ = st.st_ino;
    mode_ = mode;
    path_ = path;
    recordCount_ = static_cast<int>(whole);
    trailingBytes_ = static_cast<int>(size % kRoomRecordSize);
    return true;
}

void RoomFile::openInMemory(const std::string& name, std::vector<RoomRecord> records) {
    close();
    memory_ = std::move(records);
    // fd_ stays -1 here, so isOpen relies on this flag and writable is false.
    inMemory_ = true;
    mode_ = Mode::ReadOnly;
    path_ = name;
    recordCount_ = static_cast<int>(memory_.size());
}

// May be called when nothing is open, as the first open does. path_ keeps its last value.
void RoomFile::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    inMemory_ = false;
    memory_.clear();
    recordCount_ = 0;
    trailingBytes_ = 0;
}

void RoomFile::readRecord(int index, RoomRecord& record) const {
    if (!isOpen() || index < 0 || index >= recordCount_) {
        fatalError("Room " + std::to_string(index + 1) + " is not in the room file " + path_);
    }
    if (inMemory_) {
        record = memory_[static_cast<std::size_t>(index)];
        return;
    }
    std::string why;
    if (!readAll(fd_, record.bytes.data(), record.bytes.size(), recordOffset(index), why)) {
        fatalError("Cannot read room " + std::to_string(index + 1) + " of " + path_ + ": " + why);
    }
}

bool RoomFile::stillAtItsPath() const {
    struct stat st {};
    return ::stat(path_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

std::string RoomFile::writeRecord(int index, const RoomRecord& record) {
    if (inMemory_) fatalError("programming error: a write to the rooms built from " + path_);
    if (fd_ < 0 || index < 0 || index >= recordCount_) {
        fatalError("Room " + std::to_string(index + 1) + " is not in the room file " + path_);
    }
    if (mode_ != Mode::ReadWrite) fatalError("Cannot write " + path_ + ": the file is open for reading only");
    if (!writeHold_.empty()) return writeHold_;
    // Another program may have put a new file in its place (the room tool's
    // build does): a record written into the old one would be lost, and one
    // written into the new one would land among other rooms.
    if (!stillAtItsPath()) {
        return "The room file " + path_ + " has been replaced or removed since it was opened. "
               "Q starts a new session on the file as it is now.";
    }
    // The whole file is written anew, the other rooms' bytes as they are,
    // so a crash or a full disk leaves either the old file or the new one.
    struct stat st {};
    if (::fstat(fd_, &st) != 0) return "The room file " + path_ + " could not be written (" + systemReason() + ").";
    const auto size = static_cast<std::size_t>(st.st_size);
    const std::size_t at = static_cast<std::size_t>(recordOffset(index));
    if (at + kRoomRecordSize > size) {
        return "The room file " + path_ + " could not be written (the file ends early: it was shortened after it was opened).";
    }
    const std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]);
    if (!bytes) return "The room file " + path_ + " could not be written (there is not enough memory to copy it).";
    std::string why;
    if (!readAll(fd_, bytes.get(), size, 0, why)) return "The room file " + path_ + " could not be written (" + why + ").";
    std::copy(record.bytes.begin(), record.bytes.end(), bytes.get() + at);
    const ReplaceFileResult result = replaceFile(path_, std::span<const std::uint8_t>(bytes.get(), size));
    if (!result.ok) return "The room file " + path_ + " could not be written (" + replaceFailureText(result) + ").";

    // From here on the rooms are read from the new file.
    const int fresh = ::open(path_.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    struct stat now {};
    if (fresh < 0 || ::fstat(fresh, &now) != 0) {
        const std::string reason = systemReason();
        if (fresh >= 0) ::close(fresh);
        return "The room file " + path_ + " was written but cannot be opened again (" + reason + ").";
    }
    ::close(fd_);
    fd_ = fresh;
    device_ = now.st_dev;
    inode_ = now.st_ino;
    return {};
}

bool writeRoomFile(const std::string& path, std::span<const RoomRecord> records, std::string* error) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(records.size() * kRoomRecordSize);
    for (const RoomRecord& record : records) bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
    const ReplaceFileResult result = replaceFile(path, bytes);
    if (!result.ok && error) *error = replaceFailureText(result);
    return result.ok;
}

void fillRoomList(const RoomFile& file, RoomList& list) {
    list.names.clear();
    const int count = file.recordCount();
    // With 203 records, 200 names are listed and ignoredRecords is 3.
    const int playable = count < kMaxPlayableRooms ? count : kMaxPlayableRooms;
    list.ignoredRecords = count - playable;
    list.trailingBytes = file.trailingBytes();
    list.names.reserve(static_cast<std::size_t>(playable));
    RoomRecord record;
    for (int i = 0; i < playable; ++i) {
        file.readRecord(i, record);
        list.names.push_back(record.name());
    }
}

void readRoomRecord(const RoomFile& file, int roomNumber, RoomRecordBuffer& buffer, RoomData& data) {
    // Room number 0 becomes index -1, which readRecord refuses by ending the program.
    file.readRecord(roomNumber - 1, buffer);
    data = buffer.roomData();
}

std::string writeRoomRecord(RoomFile& file, int roomNumber, RoomRecordBuffer& buffer, RoomData& data) {
    storeRoomCheck(data);
    buffer.setRoomData(data);
    return file.writeRecord(roomNumber - 1, buffer);
}

}  // namespace zem
