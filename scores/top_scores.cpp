// Loading, saving, entering and clearing the top scores.
#include "scores/top_scores.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "base/replace_file.h"

namespace zem {

namespace {

// Keeps the top scores and saved games in memory and decides when the file on disk may be
// replaced. Loading fixes the path and records what it found, and writeTopScoreFile consults that
// state before each write: an unreadable file or a write hold stops it, and a damaged file is
// first moved aside. The two save functions add the message boxes, one for play and one for exit.
// Entering or clearing scores changes the table in memory first and then saves.
std::string reasonText(int err) { return std::strerror(err); }

// Reads at most one record's bytes and a byte more. False, with the reason,
// when the file exists but cannot be read; missing is set when it is not there.
bool readTopScoreBytes(const std::string& path, std::vector<std::uint8_t>& bytes, bool& missing,
                       std::string& reason) {
    missing = false;
    // Non-blocking, so a pipe of that name cannot hang the start; only a
    // regular file is read.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing. Any other failure, such as EACCES for a file without read
        // permission, makes the file unreadable and so blocks later writes.
        missing = errno == ENOENT;
        reason = reasonText(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        reason = S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
        ::close(fd);
        return false;
    }
    // The buffer is exactly one record long, so at most 1461 bytes are taken from a longer file.
    bytes.assign(kTopScoreFileBytes, 0);
    std::size_t done = 0;
    // One read may deliver less than was asked for, say 1000 bytes and then 461, so reading goes
    // on until the buffer is full or the file ends.
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = reasonText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Cut to what was really read, so that the decoder sees a short file as TooShort and not as a
    // record padded with zeros.
    bytes.resize(done);
    ::close(fd);
    return true;
}

}  // namespace

TopScoreLoad loadTopScoreFile(TopScores& scores, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(name, ec);
    // If no absolute path can be formed, the name is used as given.
    scores.path = ec ? name : full.lexically_normal().string();
    // A repeated load starts from clean flags; writeHold is not touched here, so a hold outlasts a
    // load.
    scores.unreadable.clear();
    scores.keepDamaged = false;
    scores.loaded = false;

    std::vector<std::uint8_t> bytes;
    bool missing = false;
    std::string reason;
    TopScoreLoad result = TopScoreLoad::Loaded;
    TopScoreFile read;
    if (!readTopScoreBytes(scores.path, bytes, missing, reason)) {
        result = missing ? TopScoreLoad::Missing : TopScoreLoad::Unreadable;
        // This text doubles as the flag that blocks writing, so a missing file must leave it
        // empty: the next save then creates the file.
        if (!missing) scores.unreadable = reason;
    } else if (decodeTopScoreFile(bytes, read) != TopScoreDecode::Valid) {
        result = TopScoreLoad::Damaged;
        // Nothing is moved yet; the first write does that.
        scores.keepDamaged = true;
    }
    if (result == TopScoreLoad::Loaded) {
        scores.file = read;
    } else {
        scores.file = TopScoreFile{};
        resetTopScores(scores);
    }
    scores.loaded = true;
    return result;
}

std::string unreadableTopScoreWarning(const TopScores& scores) {
    if (scores.unreadable.empty()) return {};
    return "The file " + scores.path + " cannot be read (" + scores.unreadable +
           ").\nIt is left as it is: top scores and saved games will not be written this run.";
}

std::string damagedTopScorePath(const std::string& path) { return path + ".bad"; }

TopScoreWrite writeTopScoreFile(TopScores& scores) {
    // False with an empty error means "not tried"; both save functions rely on that to tell it
    // from a failed write.
    if (!scores.unreadable.empty() || !scores.writeHold.empty()) return {false, {}};
    const std::string path = scores.path.empty() ? std::string(kTopScoreFileName) : scores.path;
    if (scores.keepDamaged) {
        // Renamed, not copied: the damaged bytes stay exactly as they were,
        // beside the file that holds them (through a link), under a name no
        // earlier damaged file has.
        std::string target;
        if (!replacedFileOf(path, target)) target = path;
        std::string keptAs;
        std::string why;
        if (!renameAside(target, damagedTopScorePath(target), keptAs, why)) {
            // Returns before anything is written, with keepDamaged still set, so the next try
            // starts with the rename again and the damaged file is not written over.
            return {false, "the damaged file could not be kept as " + damagedTopScorePath(target) + ": " + why};
        }
        scores.keptDamaged = keptAs;
        // Cleared before the write below, so that if the write fails, the next try does not move a
        // file aside a second time.
        scores.keepDamaged = false;
    }
    const TopScoreRecord record = encodeTopScoreFile(scores.file);
    const ReplaceFileResult result = replaceFile(path, record);
    return {result.ok, result.ok ? std::string() : replaceFailureText(result)};
}

bool saveTopScoreFile(TopScores& scores, TopScoreDialogs& dialogs) {
    // With both a hold and an unreadable file this box is skipped, and the write below returns
    // without an error text.
    if (!scores.writeHold.empty() && scores.unreadable.empty()) {
        dialogs.warn("Top Score", scores.writeHold + " The top scores and saved games stay in memory until this game ends.");
        return false;
    }
    const TopScoreWrite result = writeTopScoreFile(scores);
    if (!result.ok && !result.error.empty()) {
        dialogs.warn("Top Score", "The file " + scores.path + " could not be written (" + result.error +
                                      ").\nThe top scores and saved games are kept until the next try.");
    }
    return result.ok;
}

bool saveTopScoreFileAtExit(TopScores& scores, TopScoreDialogs& dialogs) {
    // Ends when the write succeeds, was not tried, or the player chooses Discard. Each Retry runs
    // the whole write again, including the move of a damaged file if that is still to be done.
    for (;;) {
        const TopScoreWrite result = writeTopScoreFile(scores);
        if (result.ok || result.error.empty()) return result.ok;
        const std::string text = "The file " + scores.path + " could not be written (" + result.error +
                                 ").\nRetry, or Discard: the top scores and saved games of this run are then lost.";
        if (!dialogs.askRetry("Top Score", text)) return false;
    }
}

void resetTopScores(TopScores& scores) {
    for (SavedGameSlot& slot : scores.file.savedGames) {
        slot.score = 0;
    }
    resetTable(scores.file.table);
}

int enterTopScore(TopScores& scores, TopScoreDialogs& dialogs, std::int32_t score,
                  std::uint16_t completed) {
    // With rows of 900, 500, 500 and 200 a score of 500 gets rank 4, the first row below it. In a
    // fresh table a score of 1 gets rank 1 and a score of 0 gets none.
    const int rank = findRank(scores.file.table, score);
    if (rank != 0) {
        const std::string name = dialogs.askName();
        insertRow(scores.file.table, rank, name, score, completed);
        // The result is not needed: a failed write has shown its own warning, and the table below
        // is drawn from memory.
        saveTopScoreFile(scores, dialogs);
    }
    dialogs.showTopScores(scores.file.table, rank);
    return rank;
}

void clearTopScores(TopScores& scores, TopScoreDialogs& dialogs) {
    if (dialogs.askYesNo("Clear?", "Do you really want to clear the Topscore?")) {
        // This empties the saved-game slots as well as the table, and the save then carries both
        // to disk.
        resetTopScores(scores);
        saveTopScoreFile(scores, dialogs);
    }
}

}  // namespace zem
