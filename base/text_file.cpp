// Whole text files; see text_file.h.
#include "base/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace zem {

namespace {

std::string megabytes(std::uint64_t bytes) { return std::to_string((bytes + (1u << 20) - 1) >> 20); }

std::string tooLarge(const std::string& path, std::uint64_t size) {
    return path + ": is " + megabytes(size) + " MB; a room source is at most " + megabytes(kMaxTextFileBytes) + " MB";
}

}  // namespace

bool readTextFile(const std::string& path, std::string& text, std::string& message) {
    // Non-blocking: opening a pipe for reading would otherwise wait for a writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        message = path + ": " + (errno == ENOENT ? std::string("no such file") : std::strerror(errno));
        return false;
    }
    auto fail = [&](const std::string& why) {
        ::close(fd);
        message = why;
        return false;
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(path + ": " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(path + (S_ISDIR(st.st_mode) ? ": is a directory" : ": is not a regular file"));
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (size > kMaxTextFileBytes) return fail(tooLarge(path, size));
    // The size may change while it is read: read up to one byte past the
    // limit and judge by what came.
    std::string read(static_cast<std::size_t>(size) + 1, '\0');
    std::size_t done = 0;
    for (;;) {
        if (done == read.size()) {
            if (read.size() > kMaxTextFileBytes) return fail(tooLarge(path, read.size()));
            read.resize(std::min(read.size() * 2, kMaxTextFileBytes + 1));
        }
        const ssize_t n = ::read(fd, read.data() + done, read.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(path + ": cannot be read (" + std::string(std::strerror(errno)) + ")");
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    ::close(fd);
    read.resize(done);
    text = std::move(read);
    return true;
}

}  // namespace zem
