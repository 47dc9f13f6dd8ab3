// Temporary file, flush, rename: the old file stays whole until the new one is.
#include "scores/replace_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zem {

// Builds the new content in a sibling file in the target's own directory, since rename works only
// within one file system. Failed writes, flushes and renames remove the sibling and return the
// errno text; a stopAfter cut leaves it behind, and O_TRUNC lets the next call start it over.
std::string temporaryPathFor(const std::string& path) {
    return path + ".new";
}

ReplaceFileResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::size_t stopAfter) {
    const std::string temp = temporaryPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        return {false, std::strerror(errno)};
    }
    // With 1461 bytes and stopAfter 100, 100 bytes are written and the call ends as "interrupted";
    // a stopAfter of 1461 or more changes nothing.
    const std::size_t limit = bytes.size() < stopAfter ? bytes.size() : stopAfter;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int err = errno;
            ::close(fd);
            ::unlink(temp.c_str());
            return {false, std::strerror(err)};
        }
        // A write may take fewer bytes than asked, so the loop goes on from here.
        done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) {
        ::close(fd);  // the simulated crash: the temporary file stays as it is
        return {false, "interrupted"};
    }
    const int syncResult = ::fsync(fd);
    // Kept now, because close may overwrite errno.
    const int syncErr = errno;
    const int closeResult = ::close(fd);
    if (syncResult != 0 || closeResult != 0) {
        const int err = syncResult != 0 ? syncErr : errno;
        ::unlink(temp.c_str());
        return {false, std::strerror(err)};
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        const int err = errno;
        ::unlink(temp.c_str());
        return {false, std::strerror(err)};
    }
    return {true, {}};
}

}  // namespace zem
