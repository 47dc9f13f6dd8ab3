// The top-score table and the saved-game slots as the game keeps them from
// start-up to exit, with the operations of the menu and the session loop.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "scores/top_score_file.h"

namespace zem {

// What the top-score operations ask of the window: the name dialog, the
// table dialog and message boxes. Texts are Latin-1, as the file keeps them.
class TopScoreDialogs {
public:
    virtual ~TopScoreDialogs() = default;
    // Shows the name dialog and returns its name field's text, however the
    // dialog was closed.
    virtual std::string askName() = 0;
    // Shows the table; highlightRow 1..15 is marked, 0 marks nothing.
    virtual void showTopScores(const TopScoreTable& table, int highlightRow) = 0;
    virtual bool askYesNo(const std::string& caption, const std::string& text) = 0;
    virtual void warn(const std::string& caption, const std::string& text) = 0;
    // A box with Retry and Discard; true for Retry.
    virtual bool askRetry(const std::string& caption, const std::string& text) = 0;
};

struct TopScores {
    TopScoreFile file;
    // The file's full path, fixed when it is first read, so that choosing a
    // room file in another folder cannot send the next write elsewhere.
    std::string path;
    // A file that exists but could not be read may hold a player's whole
    // history: it is never written over in this run. Empty when writable.
    std::string unreadable;
    // A file that read but held no valid table is kept beside it (".bad")
    // before the first write over it: as ".bad", or ".bad.1", ".bad.2" ...
    // when older ones are there. keptDamaged is the name it got.
    bool keepDamaged = false;
    std::string keptDamaged;
    // False until the first read has finished: only a whole table is written
    // on the way out of a fatal error.
    bool loaded = false;
    // Set when another game holds this folder (see folder_lock.h): nothing
    // is written, and each write left out says so with this text.
    std::string writeHold;
};

enum class TopScoreLoad { Loaded, Missing, Damaged, Unreadable };

// Reads the file named name (relative to the current directory) and fixes
// its full path. A missing, short or altered file gives a fresh table with
// empty slots and zero reserved bytes; nothing is written then. A file that
// cannot be read (no permission, an I/O error, a folder) also gives a fresh
// table, and sets unreadable so that it is never replaced.
TopScoreLoad loadTopScoreFile(TopScores& scores, const std::string& name = kTopScoreFileName);

// The start-up warning for an unreadable file, "" when there is none.
std::string unreadableTopScoreWarning(const TopScores& scores);

// The first name tried for a damaged file kept aside (".bad").
std::string damagedTopScorePath(const std::string& path);

struct TopScoreWrite {
    bool ok = false;
    std::string error;  // why it failed, "" when it was not tried (unreadable file, writes held)
};

// Writes the file, keeping a damaged one first; no boxes.
TopScoreWrite writeTopScoreFile(TopScores& scores);

// Writes the file. A failed write says so in a warning box naming the file;
// the table and the slots stay in memory as they are, for the next write.
// An unreadable file is left alone without a box (start-up said so); with
// writes held the box says that nothing is written.
bool saveTopScoreFile(TopScores& scores, TopScoreDialogs& dialogs);

// The write at exit: nothing comes after it, so a failure offers Retry or
// Discard and says what Discard loses. Nothing is asked when the write was
// not tried (an unreadable file, writes held).
bool saveTopScoreFileAtExit(TopScores& scores, TopScoreDialogs& dialogs);

// A fresh table; every slot's score set to 0 (which empties it), the slots'
// other bytes left alone.
void resetTopScores(TopScores& scores);

// Offers a finished game to the table: a game that enters asks for the name,
// goes in and the file is written; the table is shown either way.
// Returns the rank it entered at, 0 when it did not.
int enterTopScore(TopScores& scores, TopScoreDialogs& dialogs, std::int32_t score,
                  std::uint16_t completed);

// Help > Clear Topscore: asks, then resets and writes the file.
void clearTopScores(TopScores& scores, TopScoreDialogs& dialogs);

}  // namespace zem
