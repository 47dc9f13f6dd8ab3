// Reading and writing room records with plain POSIX calls: positioned reads
// and writes of whole records, fsync after each write.
#include "playfield/room_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "playfield/replace_file.h"
#include "world/fatal_error.h"

namespace zem {

namespace {

std::string systemReason() { return std::strerror(errno); }

// pread and pwrite may move fewer bytes than asked for; go on until all are
// moved. False on an error or at the end of the file.
template <typename Byte, typename Transfer>
bool transferAll(Transfer transfer, int fd, Byte* data, std::size_t size, off_t offset) {
    while (size > 0) {
        const ssize_t n = transfer(fd, data, size, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += n;
    }
    return true;
}

bool readAll(int fd, std::uint8_t* data, std::size_t size, off_t offset) {
    return transferAll(::pread, fd, data, size, offset);
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size, off_t offset) {
    return transferAll(::pwrite, fd, data, size, offset);
}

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
    const int fd = ::open(path.c_str(), (mode == Mode::ReadWrite ? O_RDWR : O_RDONLY) | O_CLOEXEC);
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
    mode_ = mode;
    path_ = path;
    recordCount_ = static_cast<int>(whole);
    trailingBytes_ = static_cast<int>(size % kRoomRecordSize);
    return true;
}

void RoomFile::openInMemory(const std::string& name, std::vector<RoomRecord> records) {
    close();
    memory_ = std::move(records);
    inMemory_ = true;
    mode_ = Mode::ReadOnly;
    path_ = name;
    recordCount_ = static_cast<int>(memory_.size());
}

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
    if (!readAll(fd_, record.bytes.data(), record.bytes.size(), recordOffset(index))) {
        fatalError("Cannot read room " + std::to_string(index + 1) + " of " + path_ + ": " + systemReason());
    }
}

void RoomFile::writeRecord(int index, const RoomRecord& record) {
    if (inMemory_) fatalError("programming error: a write to the rooms built from " + path_);
    if (fd_ < 0 || index < 0 || index >= recordCount_) {
        fatalError("Room " + std::to_string(index + 1) + " is not in the room file " + path_);
    }
    if (mode_ != Mode::ReadWrite) fatalError("Cannot write " + path_ + ": the file is open for reading only");
    if (!writeAll(fd_, record.bytes.data(), record.bytes.size(), recordOffset(index)) || ::fsync(fd_) != 0) {
        fatalError("Cannot write room " + std::to_string(index + 1) + " of " + path_ + ": " + systemReason());
    }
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
    file.readRecord(roomNumber - 1, buffer);
    data = buffer.roomData();
}

void writeRoomRecord(RoomFile& file, int roomNumber, RoomRecordBuffer& buffer, RoomData& data) {
    storeRoomCheck(data);
    buffer.setRoomData(data);
    file.writeRecord(roomNumber - 1, buffer);
}

}  // namespace zem
