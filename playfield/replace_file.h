// Writing a whole file so that it is never left half written: the bytes go to
// a temporary file beside it, which is renamed over the old one once it is
// complete and flushed to the disk. The room file and the top-score file are
// both written this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>

namespace zem {

// Where a replacement stopped: callers word their messages by it.
enum class ReplaceStep {
    done,
    create,   // the temporary file could not be made
    write,    // writing, flushing or closing it failed
    replace,  // it could not be renamed over the old file
    interrupted,
};

struct ReplaceFileResult {
    bool ok = false;
    ReplaceStep failedAt = ReplaceStep::done;
    std::string error;  // the system's reason, for the warning box
};

// stopAfter is a seam for tests: the write stops after that many bytes and
// nothing more happens, as if the program died there.
ReplaceFileResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::size_t stopAfter = std::numeric_limits<std::size_t>::max());

// The temporary file replaceFile writes first.
std::string temporaryPathFor(const std::string& path);

}  // namespace zem
