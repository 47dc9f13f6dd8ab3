// The folder lock; see folder_lock.h.
#include "scores/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "base/replace_file.h"

namespace zem {

namespace {

// Holds a folder for one running game: acquire opens a file next to the top-score file and takes a
// non-blocking flock on it, which lasts while fd_ stays open.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

FolderLock::~FolderLock() {
    // Closing the descriptor drops the flock; the lock file itself stays on disk.
    if (fd_ >= 0) ::close(fd_);
}

std::string FolderLock::lockPathFor(const std::string& topScorePath) {
    std::string target;
    if (!replacedFileOf(topScorePath, target)) target = topScorePath;
    return target + ".lock";
}

FolderLock::Result FolderLock::acquire(const std::string& topScorePath) {
    // A second call answers held without looking at the path, so one object locks one folder only.
    if (fd_ >= 0) return Result::held;
    // Never through a link, never waiting on a pipe: a planted one is not
    // a lock file.
    const int fd = ::open(lockPathFor(topScorePath).c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return Result::unavailable;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Read before close, which may change errno.
        const bool taken = errno == EWOULDBLOCK;
        ::close(fd);
        return taken ? Result::taken : Result::unavailable;
    }
    fd_ = fd;
    return Result::held;
}

std::string anotherGameText(const std::string& topScorePath) {
    return "Another Zembrilote game is running in " + folderOf(topScorePath) +
           ": this one writes no top scores, saved games or rooms.";
}

}  // namespace zem
