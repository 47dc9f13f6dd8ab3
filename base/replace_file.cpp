// Temporary file, flush, rename: the old file stays whole until the new one is.
#include "base/replace_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>

namespace zem {

namespace {

constexpr int kMaxLinks = 40;         // as the kernel allows in a path
constexpr std::size_t kSuffixLength = 6;

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string baseOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename is an entry in the folder: only the folder's own flush makes it
// last through a power loss. Where a file system cannot flush a folder the
// new file is still whole, so a failure here is not the write's.
void syncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::string randomSuffix() {
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char raw[kSuffixLength] = {};
    if (::getrandom(raw, sizeof raw, 0) != static_cast<ssize_t>(sizeof raw)) {
        // No entropy to be had: the process id and a counter still differ
        // between writers, and O_EXCL catches any clash.
        static unsigned counter = 0;
        const unsigned v = static_cast<unsigned>(::getpid()) * 2654435761u + ++counter * 40503u;
        for (std::size_t i = 0; i < kSuffixLength; ++i) raw[i] = static_cast<unsigned char>(v >> (i * 5));
    }
    std::string out(kSuffixLength, 'x');
    for (std::size_t i = 0; i < kSuffixLength; ++i) out[i] = letters[raw[i] % (sizeof letters - 1)];
    return out;
}

// A new file of a unique name, never through a link, locked while it is
// written so that a sweep by another writer leaves it alone.
int createTemporary(const std::string& prefix, mode_t mode, std::string& name) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix + randomSuffix();
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::flock(fd, LOCK_EX);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    errno = EEXIST;
    return -1;
}

// Temporary files of this target left by a writer that died: regular files
// of our own name pattern that no live writer holds locked.
void sweepLeftovers(const std::string& folder, const std::string& base, const std::string& kept) {
    const std::string start = base + ".new-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != start.size() + kSuffixLength || name.compare(0, start.size(), start) != 0) continue;
        const std::string path = folder + "/" + name;
        if (path == kept) continue;
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            ::unlink(path.c_str());
        }
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace

bool replacedFileOf(const std::string& path, std::string& target) {
    target = path;
    for (int hop = 0; hop <= kMaxLinks; ++hop) {
        struct stat st {};
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
        char link[PATH_MAX];
        const ssize_t n = ::readlink(target.c_str(), link, sizeof link);
        if (n <= 0 || static_cast<std::size_t>(n) >= sizeof link) return false;
        const std::string to(link, static_cast<std::size_t>(n));
        target = to.front() == '/' ? to : folderOf(target) + "/" + to;
    }
    return false;
}

std::string temporaryPrefixFor(const std::string& path) {
    std::string target;
    if (!replacedFileOf(path, target)) target = path;
    return target + ".new-";
}

ReplaceFileResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::size_t stopAfter) {
    ReplaceFileResult result;
    result.target = path;
    result.folder = folderOf(path);
    auto fail = [&result](ReplaceStep step, const std::string& why) {
        result.failedAt = step;
        result.error = why;
        return result;
    };
    if (!replacedFileOf(path, result.target)) return fail(ReplaceStep::refused, std::strerror(ELOOP));
    result.folder = folderOf(result.target);

    // A new file gets the usual mode for the user's umask; a replaced one
    // keeps its own. Until it is whole the temporary file is private.
    struct stat old {};
    const bool exists = ::stat(result.target.c_str(), &old) == 0;
    if (exists && !S_ISREG(old.st_mode)) {
        return fail(ReplaceStep::refused, S_ISDIR(old.st_mode) ? "it is a folder, not a file" : "it is not a regular file");
    }
    std::string temp;
    const int fd = createTemporary(result.target + ".new-", exists ? 0600 : 0644, temp);
    if (fd < 0) return fail(ReplaceStep::create, std::strerror(errno));
    auto failed = [&](ReplaceStep step, int err) {
        ::close(fd);
        ::unlink(temp.c_str());
        return fail(step, std::strerror(err));
    };
    if (exists && ::fchmod(fd, old.st_mode & 0777) != 0) return failed(ReplaceStep::write, errno);

    const std::size_t limit = bytes.size() < stopAfter ? bytes.size() : stopAfter;
    std::size_t done = 0;
    while (done < limit) {
        const ssize_t n = ::write(fd, bytes.data() + done, limit - done);
        if (n < 0 && errno == EINTR) continue;
        // A write that moves nothing on a regular file means the disk is full.
        if (n <= 0) return failed(ReplaceStep::write, n < 0 ? errno : ENOSPC);
        done += static_cast<std::size_t>(n);
    }
    if (done < bytes.size()) {
        ::close(fd);  // the simulated crash: the temporary file stays as it is
        return fail(ReplaceStep::interrupted, "interrupted");
    }
    // A delayed write error shows at fsync: the bytes on disk cannot be trusted.
    if (::fsync(fd) != 0) return failed(ReplaceStep::write, errno);
    // Renamed while still open and locked, so no sweep takes it first.
    if (std::rename(temp.c_str(), result.target.c_str()) != 0) return failed(ReplaceStep::replace, errno);
    ::close(fd);
    syncFolder(result.folder);
    sweepLeftovers(result.folder, baseOf(result.target), temp);
    result.ok = true;
    return result;
}

bool renameAside(const std::string& from, const std::string& stem, std::string& keptAs, std::string& error) {
    keptAs.clear();
    for (int n = 0; n < 1000; ++n) {
        const std::string name = n == 0 ? stem : stem + "." + std::to_string(n);
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0) {
            keptAs = name;
            return true;
        }
        if (errno == ENOENT) return true;
        if (errno == EEXIST) continue;
        if (errno != EINVAL) {
            error = std::strerror(errno);
            return false;
        }
        // A file system without the no-replace rename: a hard link cannot
        // replace either, and the old name goes once the new one holds.
        if (::link(from.c_str(), name.c_str()) == 0) {
            ::unlink(from.c_str());
            keptAs = name;
            return true;
        }
        if (errno == ENOENT) return true;
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    error = "there are 1000 kept files already";
    return false;
}

std::string replaceFailureText(const ReplaceFileResult& result) {
    switch (result.failedAt) {
    case ReplaceStep::create:
        return "cannot create a file in " + result.folder + ": " + result.error;
    case ReplaceStep::refused:
    case ReplaceStep::replace:
        return "cannot replace " + result.target + ": " + result.error;
    case ReplaceStep::write:
    case ReplaceStep::interrupted:
        return "cannot write " + result.target + ": " + result.error;
    case ReplaceStep::done:
        break;
    }
    return {};
}

}  // namespace zem
