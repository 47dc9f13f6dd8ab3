// Temporary file, flush, rename: the old file stays whole until the new one is.
#include "playfield/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zem {

std::string temporaryPathFor(const std::string& path) {
    return path + ".new";
}

namespace {

// The rename is an entry in the folder: only the folder's own flush makes it
// last through a power loss. Where a file system cannot flush a folder the
// new file is still whole, so a failure here is not the write's.
void syncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

ReplaceFileResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::size_t stopAfter) {
    const std::string temp = temporaryPathFor(path);
    auto failed = [&temp](ReplaceStep step, int err) {
        ::unlink(temp.c_str());
        return ReplaceFileResult{false, step, std::strerror(err)};
    };
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, ReplaceStep::create, std::strerror(errno)};
    }
    const std::size_t limit = bytes.size() < stopAfter ? bytes.size() : stopAfter;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            // A write that moves nothing on a regular file means the disk is full.
            const int err = n < 0 ? errno : ENOSPC;
            ::close(fd);
            return failed(ReplaceStep::write, err);
        }
        done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) {
        ::close(fd);  // the simulated crash: the temporary file stays as it is
        return {false, ReplaceStep::interrupted, "interrupted"};
    }
    // fsync first: a delayed write error shows there or at close, and either
    // one means the bytes on the disk cannot be trusted.
    const int syncResult = ::fsync(fd);
    const int syncErr = errno;
    const int closeResult = ::close(fd);
    const int closeErr = errno;
    if (syncResult != 0 || closeResult != 0) {
        return failed(ReplaceStep::write, syncResult != 0 ? syncErr : closeErr);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        return failed(ReplaceStep::replace, errno);
    }
    syncFolderOf(path);
    return {true, ReplaceStep::done, {}};
}

}  // namespace zem
