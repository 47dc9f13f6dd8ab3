// Writing a whole file so that it is never left half written: the bytes go to
// a temporary file beside it, which is renamed over the old one once it is
// complete and flushed to the disk. The room file, the top-score file and the
// room tool's output are all written this way.
//
// The temporary file has a name of its own (TARGET.new-XXXXXX), is created
// only if no file of that name exists and never through a link, so a link
// planted in the folder cannot steer the write elsewhere. A target that is a
// symbolic link is written through: its target is replaced and the link
// stays. Only a regular file (or no file yet) is replaced.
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
    refused,  // the target is not a regular file (a folder, a pipe, a link loop)
    create,   // the temporary file could not be made
    write,    // writing or flushing it failed
    replace,  // it could not be renamed over the old file
    interrupted,
};

struct ReplaceFileResult {
    bool ok = false;
    ReplaceStep failedAt = ReplaceStep::done;
    std::string error;   // the reason, for the warning box ("No space left on device")
    std::string target;  // the file replaced (the link's target for a link)
    std::string folder;  // the folder the temporary file goes in
};

// stopAfter is a seam for tests: the write stops after that many bytes and
// nothing more happens, as if the program died there.
ReplaceFileResult replaceFile(const std::string& path, std::span<const std::uint8_t> bytes,
                              std::size_t stopAfter = std::numeric_limits<std::size_t>::max());

// What failed, naming the file or folder at fault: "cannot create a file in
// FOLDER: why", "cannot write FILE: why", "cannot replace FILE: why".
std::string replaceFailureText(const ReplaceFileResult& result);

// The file a write to path replaces: path itself, or where its chain of
// symbolic links ends. False when the chain loops or runs too long.
bool replacedFileOf(const std::string& path, std::string& target);

// Temporary files for path start with this (in its target's folder); one
// left by a write that died is removed by the next whole write.
std::string temporaryPrefixFor(const std::string& path);

// Renames from to stem, or else to the first free stem.1, stem.2, ... (up
// to stem.999), never over a file that is there: what it keeps aside is
// never lost to a later one. True with the name used in keptAs; a missing
// from is not an error (keptAs stays empty).
bool renameAside(const std::string& from, const std::string& stem, std::string& keptAs, std::string& error);

}  // namespace zem
