// One game per folder. While a game runs it holds an advisory lock (flock)
// on a lock file beside its top-score file, TOPSAVE.SAV.lock. A second game
// started in the same folder finds the lock taken: it plays on, but writes
// none of the folder's files, since its table and slots were read before the
// first game's last write and would put them back as they were.
#pragma once

#include <string>

namespace zem {

class FolderLock {
public:
    enum class Result {
        held,         // this game has the folder
        taken,        // another game has it
        unavailable,  // no lock file can be made here (a read-only folder): nothing to guard
    };

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // Takes the lock for the top-score file at topScorePath without waiting.
    // The lock goes with this object, or with the process however it ends.
    Result acquire(const std::string& topScorePath);

    // The lock file for a top-score file (beside the file a link points to).
    static std::string lockPathFor(const std::string& topScorePath);

private:
    int fd_ = -1;
};

// What a game that does not hold its folder says, at start and at each
// write it leaves out.
std::string anotherGameText(const std::string& topScorePath);

}  // namespace zem
