// Loading, writing, entering and clearing the top scores, on real files in a
// scratch folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/replace_file.h"
#include "scores/folder_lock.h"
#include "scores/top_scores.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shown_texts.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::readFileBytes;
using testing::writeFileBytes;

// Stands in for the user: answers are set before the call, and what was asked or shown is recorded
// for the checks after it. Counters and lists run on until a test assigns a new FakeDialogs.
struct FakeDialogs final : TopScoreDialogs {
    std::vector<std::string> names;  // answers of the name dialog, in order
    bool answerYes = false;
    int namesAsked = 0;
    int questions = 0;
    std::vector<std::string> warnings;
    std::vector<int> shownHighlights;
    TopScoreTable lastShown;

    std::string askName() override {
        // at() throws when a name is asked for that the test didn't supply, so an unexpected name
        // dialog fails the test.
        return names.at(static_cast<std::size_t>(namesAsked++));
    }
    void showTopScores(const TopScoreTable& table, int highlightRow) override {
        shownHighlights.push_back(highlightRow);
        // A copy, so it shows the table as it stood when the dialog opened, whatever happens to it
        // later.
        lastShown = table;
    }
    // The clear question is the one yes/no question expected here; any other caption or text fails
    // the test that caused it.
    bool askYesNo(const std::string& caption, const std::string& text) override {
        ++questions;
        zem::testing::noteShownTexts(caption, text);
        EXPECT_EQ(caption, "Clear?");
        EXPECT_EQ(text, "Do you really want to clear the Topscore?");
        return answerYes;
    }
    void warn(const std::string& caption, const std::string& text) override {
        zem::testing::noteShownTexts(caption, text);
        warnings.push_back(text);
    }
    // Retry/Discard: each call takes the next answer (Discard when none is
    // left) after running what the test wants done between tries.
    std::vector<bool> retryAnswers;
    // Runs after the question is recorded and before it is answered, that is, between a failed
    // write and the next try. A test can remove the cause of the failure here.
    std::function<void()> beforeAnswer;
    std::vector<std::string> retryQuestions;
    bool askRetry(const std::string& caption, const std::string& text) override {
        zem::testing::noteShownTexts(caption, text);
        retryQuestions.push_back(text);
        if (beforeAnswer) beforeAnswer();
        // The question was just added, so the first one takes answer 0. Running out of answers
        // means Discard, which ends a retry loop that would otherwise go on.
        const std::size_t n = retryQuestions.size() - 1;
        return n < retryAnswers.size() && retryAnswers[n];
    }
};

class TopScoresTest : public ::testing::Test {
protected:
    // A valid file with a game in row 1, reserved bytes and one saved game.
    TopScoreFile writeSample() {
        // Returns the content it wrote, so a test can compare the file with it later. Table rows
        // count from 1, saved games from 0.
        TopScoreFile f;
        resetTable(f.table);
        f.table.row(1) = {"Mira", 900, 4};
        f.table.row(2) = {"Tom", 300, 1};
        // The bytes run 255, 254, 253 and so on, so neither zeroing nor shifting them goes
        // unnoticed.
        for (std::size_t i = 0; i < kReservedBytes; ++i) {
            f.reserved[i] = static_cast<std::uint8_t>(255 - i);
        }
        f.savedGames[1].score = 1234;
        f.savedGames[1].roomNumber = 7;
        f.savedGames[1].completedRooms[3] = 1;
        const TopScoreRecord rec = encodeTopScoreFile(f);
        // Written straight to disk, not through saveTopScoreFile, so the sample doesn't depend on
        // the saving these tests check.
        writeFileBytes(file_, {rec.begin(), rec.end()});
        return f;
    }

    // Must stay ahead of dir_ and file_: members are initialised in the order of declaration, and
    // both paths are derived from this folder.
    testing::ScratchFolder folder_{"topscores"};
    const fs::path dir_ = folder_.dir();
    const fs::path file_ = dir_ / "TOPSAVE.SAV";
    FakeDialogs dialogs_;
};

// Checks the state after a failed load and after clearing. A slot may pass with a room number
// still in it: empty() holds once its score is 0, as the clearing test shows.
void expectFresh(const TopScores& s) {
    for (int n = 1; n <= kTopScoreRows; ++n) {
        EXPECT_EQ(s.file.table.row(n).name, "Zembrilote");
        EXPECT_EQ(s.file.table.row(n).score, 0);
        EXPECT_EQ(s.file.table.row(n).completed, 0);
    }
    for (const SavedGameSlot& slot : s.file.savedGames) {
        EXPECT_TRUE(slot.empty());
    }
}

TEST_F(TopScoresTest, MissingFileGivesFreshTableAndWritesNothing) {
    TopScores s;
    // Old values are put in first, so the test shows that loading overwrites them even when there
    // is no file.
    s.file.table.row(1).score = 77;
    s.file.savedGames[0].score = 5;
    EXPECT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Missing);
    expectFresh(s);
    EXPECT_FALSE(fs::exists(file_));
}

TEST_F(TopScoresTest, BadFilesGiveFreshTableEmptySlotsAndZeroReserved) {
    // With cutTo at the full size, the byte at flipByte is changed. With any smaller size flipByte
    // is ignored and the file is cut, so the length alone makes it bad.
    struct Case { const char* what; std::size_t flipByte; std::size_t cutTo; };
    const Case cases[] = {{"covered byte changed", 400, kTopScoreFileBytes},
                          {"check value changed", 1458, kTopScoreFileBytes},
                          {"one byte short", 0, kTopScoreFileBytes - 1},
                          {"empty file", 0, 0}};
    for (const Case& c : cases) {
        writeSample();
        std::vector<std::uint8_t> bytes = readFileBytes(file_);
        if (c.cutTo == kTopScoreFileBytes) {
            // Flipping a bit changes the byte whatever its value was.
            bytes[c.flipByte] ^= 1;
        }
        bytes.resize(c.cutTo);
        writeFileBytes(file_, bytes);
        TopScores s;
        EXPECT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Damaged) << c.what;
        expectFresh(s);
        // The sample's reserved bytes and its room number 7 aren't zero, so zeros here mean that
        // nothing was taken over from the rejected file.
        for (std::uint8_t b : s.file.reserved) {
            EXPECT_EQ(b, 0) << c.what;
        }
        EXPECT_EQ(s.file.savedGames[1].roomNumber, 0) << c.what << ": nothing of the savedGames is kept";
    }
}

TEST_F(TopScoresTest, ReservedBytesAreWrittenBackAsRead) {
    const TopScoreFile sample = writeSample();
    TopScores s;
    ASSERT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Loaded);
    EXPECT_EQ(s.file.table.row(1).name, "Mira");
    EXPECT_EQ(s.file.savedGames[1].score, 1234);
    // A change in the table makes the saved file differ from the sample, so the reserved bytes
    // have been through a real write.
    s.file.table.row(3) = {"Kees", 100, 2};
    ASSERT_TRUE(saveTopScoreFile(s, dialogs_));

    const std::vector<std::uint8_t> bytes = readFileBytes(file_);
    ASSERT_EQ(bytes.size(), kTopScoreFileBytes);
    // The reserved bytes start at offset 375 of the file. They are compared raw, without relying
    // on the decoder.
    EXPECT_TRUE(std::equal(sample.reserved.begin(), sample.reserved.end(), bytes.begin() + 375));
    TopScores again;
    ASSERT_EQ(loadTopScoreFile(again, file_.string()), TopScoreLoad::Loaded);
    EXPECT_EQ(again.file.table.row(3).name, "Kees");
    EXPECT_EQ(again.file.savedGames[1].roomNumber, 7);
    EXPECT_TRUE(dialogs_.warnings.empty());
}

TEST_F(TopScoresTest, PathIsFixedAtTheFirstRead) {
    const fs::path other = dir_ / "rooms-elsewhere";
    fs::create_directory(other);
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    TopScores s;
    // The plain name is resolved against dir_, the current folder at this moment, and s.path keeps
    // the full path. Without that, the save below would land in the other folder.
    loadTopScoreFile(s);  // by its plain name, as at start-up
    fs::current_path(other);  // what the room file dialog does
    s.file.table.row(1) = {"Lot", 50, 1};
    const bool saved = saveTopScoreFile(s, dialogs_);
    // The current folder belongs to the whole process, so it is put back before the first ASSERT,
    // which could leave the test early. That is why the result of the save is kept in a variable.
    fs::current_path(before);

    ASSERT_TRUE(saved);
    EXPECT_TRUE(fs::exists(file_));
    EXPECT_FALSE(fs::exists(other / "TOPSAVE.SAV"));
    EXPECT_EQ(s.path, file_.string());
}

TEST_F(TopScoresTest, FailedWriteWarnsNamingTheFileAndKeepsTheTable) {
    TopScores s;
    // The parent folder doesn't exist, so the write fails for any user, root included, which a
    // permission would not ensure.
    loadTopScoreFile(s, (dir_ / "no-such-folder" / "TOPSAVE.SAV").string());
    s.file.table.row(1) = {"Bas", 400, 3};
    s.file.savedGames[2].score = 99;
    EXPECT_FALSE(saveTopScoreFile(s, dialogs_));
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    EXPECT_NE(dialogs_.warnings[0].find(s.path), std::string::npos) << dialogs_.warnings[0];
    // A failed write must not cost the player the scores in memory; a later save can still write
    // them.
    EXPECT_EQ(s.file.table.row(1).name, "Bas");
    EXPECT_EQ(s.file.savedGames[2].score, 99);
}

TEST_F(TopScoresTest, RenameFailureLeavesNoTemporaryFile) {
    fs::create_directory(file_);  // a folder where the file should be
    const TopScoreRecord record = encodeTopScoreFile(TopScoreFile{});
    // The new content goes to a temporary file with ".new-" in its name, which is then renamed
    // over the target. Renaming a file onto a folder fails, and that is the step tested here.
    EXPECT_FALSE(replaceFile(file_.string(), record).ok);
    EXPECT_TRUE(testing::filesBeside(file_, ".new-").empty());
    EXPECT_TRUE(fs::is_directory(file_));
}

// A file that is there but cannot be read may hold years of scores: it is
// said once, and never replaced in that run, whatever writes come.
TEST_F(TopScoresTest, UnreadableFileIsNeverReplaced) {
    struct Case { const char* what; bool folder; };
    const Case cases[] = {{"a folder", true}, {"no read permission", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first case leaves a folder under this name, which would be in the way of the sample
        // file.
        fs::remove_all(file_);
        if (c.folder) {
            fs::create_directory(file_);
        } else {
            if (::geteuid() == 0) continue;  // root reads a mode-000 file anyway
            writeSample();
            fs::permissions(file_, fs::perms::none);
        }
        // Starts the warnings and retry questions from nothing, so the checks below count this
        // case alone.
        dialogs_ = FakeDialogs{};
        TopScores s;
        EXPECT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Unreadable);
        expectFresh(s);
        const std::string warning = unreadableTopScoreWarning(s);
        EXPECT_NE(warning.find(s.path), std::string::npos) << warning;
        EXPECT_NE(warning.find("will not be written"), std::string::npos) << warning;

        s.file.table.row(1) = {"Zoe", 10, 1};
        // Both ways of saving refuse without a dialog and before making a temporary file. The
        // start-up warning has already said that the file will not be written.
        EXPECT_FALSE(saveTopScoreFile(s, dialogs_));
        EXPECT_FALSE(saveTopScoreFileAtExit(s, dialogs_));
        EXPECT_TRUE(dialogs_.warnings.empty()) << "said once at start, not at every write";
        EXPECT_TRUE(dialogs_.retryQuestions.empty());
        EXPECT_TRUE(testing::filesBeside(file_, ".new-").empty());
        if (!c.folder) {
            // Permission comes back so that the file can be read: it must still hold Mira, not the
            // Zoe of the refused writes.
            fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
            TopScores again;
            ASSERT_EQ(loadTopScoreFile(again, file_.string()), TopScoreLoad::Loaded);
            EXPECT_EQ(again.file.table.row(1).name, "Mira");
        }
    }
}

TEST_F(TopScoresTest, DamagedFileIsKeptBesideItBeforeTheFirstWrite) {
    writeSample();
    std::vector<std::uint8_t> damaged = readFileBytes(file_);
    damaged[400] ^= 1;
    writeFileBytes(file_, damaged);
    // Asked for before anything is kept, while the first name is still free.
    const fs::path kept = damagedTopScorePath(file_.string());

    TopScores s;
    ASSERT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Damaged);
    EXPECT_TRUE(unreadableTopScoreWarning(s).empty()) << "a damaged file is replaced silently";
    EXPECT_FALSE(fs::exists(kept)) << "loading touches nothing";
    s.file.table.row(1) = {"Ivo", 20, 1};
    // The first save has to put the damaged bytes aside before it replaces them.
    ASSERT_TRUE(saveTopScoreFile(s, dialogs_));
    EXPECT_EQ(readFileBytes(kept), damaged);

    // By now the file on disk is one written by this run. Keeping it too would leave a second copy
    // or overwrite the damaged one.
    s.file.table.row(1) = {"Ivo", 30, 2};
    ASSERT_TRUE(saveTopScoreFile(s, dialogs_));
    EXPECT_EQ(readFileBytes(kept), damaged) << "only the damaged file is kept, not our own";
    TopScores again;
    ASSERT_EQ(loadTopScoreFile(again, file_.string()), TopScoreLoad::Loaded);
    EXPECT_EQ(again.file.table.row(1).score, 30);
}

// Every damaged file is kept, each under a name of its own, beside the file
// that held it; a link named TOPSAVE.SAV stays a link and its target is the
// file written.
TEST_F(TopScoresTest, EveryDamagedFileIsKeptAndALinkIsWrittenThrough) {
    // 200 bytes are too few for a top score file, so it loads as damaged. The older copies differ
    // in length and content, so a mix-up of the two would show.
    const std::vector<std::uint8_t> damaged(200, 0x5A);
    const std::vector<std::uint8_t> older(50, 0x11);
    struct Case {
        const char* what;
        std::vector<const char*> olderKept;  // already there, must stay as they are
        bool linked;                         // TOPSAVE.SAV is a link to elsewhere/TOP.SAV
        const char* keptAs;
    };
    const Case cases[] = {
        {"the first damaged file", {}, false, "TOPSAVE.SAV.bad"},
        {"an older one kept", {"TOPSAVE.SAV.bad"}, false, "TOPSAVE.SAV.bad.1"},
        {"two older ones kept", {"TOPSAVE.SAV.bad", "TOPSAVE.SAV.bad.1"}, false, "TOPSAVE.SAV.bad.2"},
        {"a link", {}, true, "elsewhere/TOP.SAV.bad"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
        fs::path real = file_;
        if (c.linked) {
            fs::create_directory(dir_ / "elsewhere");
            real = dir_ / "elsewhere" / "TOP.SAV";
            // A relative link target counts from the link's own folder, so this leads to TOP.SAV
            // in dir_/elsewhere.
            fs::create_symlink("elsewhere/TOP.SAV", file_);
        }
        writeFileBytes(real, damaged);
        for (const char* name : c.olderKept) writeFileBytes(dir_ / name, older);

        TopScores s;
        ASSERT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Damaged);
        s.file.table.row(1) = {"Ina", 70, 2};
        ASSERT_TRUE(saveTopScoreFile(s, dialogs_));
        // For the link, the copy lies beside the real file and carries its name:
        // elsewhere/TOP.SAV.bad, not TOPSAVE.SAV.bad.
        EXPECT_EQ(readFileBytes(dir_ / c.keptAs), damaged);
        EXPECT_EQ(s.keptDamaged, (dir_ / c.keptAs).string());
        for (const char* name : c.olderKept) EXPECT_EQ(readFileBytes(dir_ / name), older) << name;
        // Renaming a new file over the link itself would replace the link by a plain file, so the
        // path has to be followed before the write.
        EXPECT_EQ(fs::is_symlink(file_), c.linked);
        TopScores again;
        ASSERT_EQ(loadTopScoreFile(again, real.string()), TopScoreLoad::Loaded);
        EXPECT_EQ(again.file.table.row(1).name, "Ina");
    }
}

// One game per folder: the first takes the lock, a second finds it taken
// until the first is gone; a link planted as the lock file is no lock.
TEST_F(TopScoresTest, TheFolderLockLetsOneGameWrite) {
    const std::string path = file_.string();
    // Held by pointer so that reset() can destroy it halfway through, which is what releases the
    // lock.
    auto first = std::make_unique<FolderLock>();
    EXPECT_EQ(first->acquire(path), FolderLock::Result::held);
    EXPECT_EQ(first->acquire(path), FolderLock::Result::held) << "taking it again changes nothing";
    FolderLock second;
    // Both locks live in the same process, so the lock belongs to the object that took it and not
    // to the process.
    EXPECT_EQ(second.acquire(path), FolderLock::Result::taken);
    first.reset();
    EXPECT_EQ(second.acquire(path), FolderLock::Result::held);
    EXPECT_EQ(FolderLock::lockPathFor(path), path + ".lock");

    const fs::path other = dir_ / "other";
    fs::create_directory(other);
    // The link points to a path that doesn't exist. Opening it for creation in the ordinary way
    // would make that file, which is what the last check on it looks for.
    fs::create_symlink(dir_ / "elsewhere", other / "TOPSAVE.SAV.lock");
    FolderLock planted;
    EXPECT_EQ(planted.acquire((other / "TOPSAVE.SAV").string()), FolderLock::Result::unavailable);
    EXPECT_FALSE(fs::exists(dir_ / "elsewhere")) << "nothing made through the link";

    // Writes held: nothing reaches the disk, and the box says why.
    TopScores s;
    loadTopScoreFile(s, (other / "TOPSAVE.SAV").string());
    // A text here holds back all writing. saveTopScoreFile shows it as its warning, while the save
    // at exit fails without asking for a retry, since trying again would not help.
    s.writeHold = anotherGameText(s.path);
    EXPECT_FALSE(saveTopScoreFile(s, dialogs_));
    ASSERT_EQ(dialogs_.warnings.size(), 1u);
    // rfind with position 0 looks at the start of the text alone, so 0 means that the warning
    // begins with this sentence and names the folder.
    EXPECT_EQ(dialogs_.warnings[0].rfind("Another Zembrilote game is running in " + other.string() + ":", 0), 0u)
        << dialogs_.warnings[0];
    EXPECT_FALSE(saveTopScoreFileAtExit(s, dialogs_));
    EXPECT_TRUE(dialogs_.retryQuestions.empty());
    EXPECT_FALSE(fs::exists(other / "TOPSAVE.SAV"));
}

TEST_F(TopScoresTest, FailedWriteAtExitOffersRetryAndDiscard) {
    const fs::path folder = dir_ / "later";
    struct Case { const char* what; std::vector<bool> answers; bool makeFolder; bool saved; std::size_t asked; };
    // asked counts failed writes, as each brings one question. In the last case the first write
    // fails, the folder is made before the answer, and the retry succeeds, so one question is
    // enough.
    const Case cases[] = {{"discard at once", {false}, false, false, 1},
                          {"retry, then discard", {true, false}, false, false, 2},
                          {"retry after the cause is gone", {true}, true, true, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The write fails because this folder is absent, so it must be gone before each case.
        fs::remove_all(folder);
        dialogs_ = FakeDialogs{};
        TopScores s;
        loadTopScoreFile(s, (folder / "TOPSAVE.SAV").string());
        s.file.table.row(1) = {"Eva", 60, 3};
        dialogs_.retryAnswers = c.answers;
        if (c.makeFolder) dialogs_.beforeAnswer = [&] { fs::create_directory(folder); };
        EXPECT_EQ(saveTopScoreFileAtExit(s, dialogs_), c.saved);
        ASSERT_EQ(dialogs_.retryQuestions.size(), c.asked);
        EXPECT_NE(dialogs_.retryQuestions[0].find(s.path), std::string::npos);
        EXPECT_NE(dialogs_.retryQuestions[0].find("Discard"), std::string::npos);
        EXPECT_NE(dialogs_.retryQuestions[0].find("lost"), std::string::npos) << "says what Discard loses";
        EXPECT_EQ(dialogs_.retryQuestions[0].find("next try"), std::string::npos) << "there is no next try";
        EXPECT_EQ(fs::exists(folder / "TOPSAVE.SAV"), c.saved);
    }
}

TEST_F(TopScoresTest, CrashDuringTheWriteLeavesTheOldFileWhole) {
    writeSample();
    const std::vector<std::uint8_t> old = readFileBytes(file_);
    TopScores s;
    ASSERT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Loaded);
    s.file.table.row(1) = {"Crash", 5000, 9};
    const TopScoreRecord rec = encodeTopScoreFile(s.file);
    // The third argument of replaceFile stops the write after that many bytes, as a crash would.
    // The stops cover nothing written, one byte, the middle and all but the last byte.
    for (std::size_t stop : {std::size_t{0}, std::size_t{1}, std::size_t{700}, kTopScoreFileBytes - 1}) {
        EXPECT_FALSE(replaceFile(file_.string(), rec, stop).ok);
        // The target isn't touched until the new content is complete, so it still equals the old
        // file after each stop.
        EXPECT_EQ(readFileBytes(file_), old) << "stopped after " << stop;
        TopScores next;
        ASSERT_EQ(loadTopScoreFile(next, file_.string()), TopScoreLoad::Loaded);
        EXPECT_EQ(next.file.table.row(1).name, "Mira");
    }
    // The next write replaces the file and the leftover temporary one.
    ASSERT_TRUE(saveTopScoreFile(s, dialogs_));
    EXPECT_TRUE(testing::filesBeside(file_, ".new-").empty());
    TopScores next;
    ASSERT_EQ(loadTopScoreFile(next, file_.string()), TopScoreLoad::Loaded);
    EXPECT_EQ(next.file.table.row(1).name, "Crash");
}

// Rows with scores 1500, 1400, ..., 100.
TopScoreTable steppedTable() {
    TopScoreTable t;
    for (int n = 1; n <= kTopScoreRows; ++n) {
        // Row 1 gets 1600 - 100 = 1500 and row 15 gets 1600 - 1500 = 100. Stored scores have 16
        // bits, and the braces don't accept an int without the cast.
        t.row(n) = {"row" + std::to_string(n), static_cast<std::uint16_t>(1600 - 100 * n), 1};
    }
    return t;
}

TEST(TopScoreRank, FirstRowWithALowerScore) {
    struct Case { std::int32_t score; int rank; };
    // The rank is the first row with a strictly lower score, or 0 if there is none. A tie goes
    // below the older entry: 1500 equals row 1 and gets 2, and 100 equals row 15 and gets 0. 750
    // passes row 8 (800) and takes row 9 (700).
    const Case cases[] = {{100, 0},     {101, 15},   {1499, 2},  {1500, 2},  {1501, 1},
                          {70000, 1},   {-5, 0},     {0, 0},     {750, 9}};
    const TopScoreTable t = steppedTable();
    for (const Case& c : cases) {
        EXPECT_EQ(findRank(t, c.score), c.rank) << c.score;
    }
    // All rows stand at 0 here, so a score of 0 doesn't enter and 1 takes the first row.
    TopScoreTable fresh;
    resetTable(fresh);
    EXPECT_EQ(findRank(fresh, 0), 0);
    EXPECT_EQ(findRank(fresh, 1), 1);
    // Stored rows compare unsigned: a row of 65535 beats any score below it.
    fresh.row(1).score = 65535;
    EXPECT_EQ(findRank(fresh, 65535), 2);
    // The new score is compared at its full width. Cut to 16 bits, 65536 would be 0 and would not
    // enter at all.
    EXPECT_EQ(findRank(fresh, 65536), 1);
}

TEST_F(TopScoresTest, EnteringAGameMovesTheRowsDownAndWritesTheFile) {
    TopScores s;
    loadTopScoreFile(s, file_.string());
    // Replaces the table after the load, so the path for the write is already set.
    s.file.table = steppedTable();
    dialogs_.names = {"Abcdefghijklmnopqrstuvwxy"};  // 25 characters
    EXPECT_EQ(enterTopScore(s, dialogs_, 70000, 12), 1);
    EXPECT_EQ(dialogs_.namesAsked, 1);
    ASSERT_EQ(dialogs_.shownHighlights, std::vector<int>{1});
    const TopScoreTable& t = s.file.table;
    // Names are cut to 20 characters, which drops "uvwxy".
    EXPECT_EQ(t.row(1).name, "Abcdefghijklmnopqrst");
    // The rank came from the full 70000, but the row keeps 16 bits of it: 70000 - 65536 = 4464.
    // The row is therefore first on entry, yet later games are compared with 4464.
    EXPECT_EQ(t.row(1).score, 70000 - 65536);
    EXPECT_EQ(t.row(1).completed, 12);
    EXPECT_EQ(t.row(2).name, "row1");
    EXPECT_EQ(t.row(15).name, "row14");  // the old row 15 dropped out
    // The dialog shows the table with the new row already in it, under the shortened name.
    EXPECT_EQ(dialogs_.lastShown.row(1).name, t.row(1).name);

    TopScores next;
    ASSERT_EQ(loadTopScoreFile(next, file_.string()), TopScoreLoad::Loaded);
    EXPECT_EQ(next.file.table.row(1).name, "Abcdefghijklmnopqrst");
    EXPECT_EQ(next.file.table.row(1).score, 4464);
}

TEST_F(TopScoresTest, AGameThatDoesNotEnterIsShownWithoutHighlight) {
    TopScores s;
    loadTopScoreFile(s, file_.string());
    // A score of 0 beats no row of the fresh table. The name dialog is skipped, but the table is
    // still shown, with 0 for no highlighted row.
    EXPECT_EQ(enterTopScore(s, dialogs_, 0, 0), 0);
    EXPECT_EQ(dialogs_.namesAsked, 0);
    EXPECT_EQ(dialogs_.shownHighlights, std::vector<int>{0});
    EXPECT_FALSE(fs::exists(file_)) << "nothing changed, nothing written";
}

TEST_F(TopScoresTest, EmptyNameAndNoCompletedRoomEnterAsThey) {
    TopScores s;
    loadTopScoreFile(s, file_.string());
    s.file.table = steppedTable();
    dialogs_.names = {""};
    // 101 beats just the 100 in the last row, so the new entry replaces row 15 and nothing moves
    // down.
    EXPECT_EQ(enterTopScore(s, dialogs_, 101, 0), 15);
    EXPECT_EQ(s.file.table.row(15).name, "");
    EXPECT_EQ(s.file.table.row(15).completed, 0);
    EXPECT_EQ(s.file.table.row(14).name, "row14");
}

TEST(TopScoreRank, CompletedCountsNonzeroFlags) {
    std::array<std::uint8_t, kMaxRooms> flags{};
    EXPECT_EQ(countCompleted(flags), 0);
    // The values differ so that adding them up (258) or counting only ones (1) would give a wrong
    // result. 199 is the last room index.
    flags[0] = 1;
    flags[57] = 2;
    flags[199] = 255;
    EXPECT_EQ(countCompleted(flags), 3);
    flags.fill(1);
    EXPECT_EQ(countCompleted(flags), 200);
}

TEST_F(TopScoresTest, ClearingAsksThenEmptiesTableAndAllSlots) {
    writeSample();
    // "No" goes first, as it must leave the sample file as it was for the pass that clears it.
    for (bool yes : {false, true}) {
        TopScores s;
        ASSERT_EQ(loadTopScoreFile(s, file_.string()), TopScoreLoad::Loaded);
        // The slots are filled in memory and not saved, so a "no" that wrote the file anyway would
        // change its bytes.
        for (SavedGameSlot& slot : s.file.savedGames) {
            slot.score = 10;
            slot.roomNumber = 3;
        }
        const std::vector<std::uint8_t> before = readFileBytes(file_);
        dialogs_.answerYes = yes;
        clearTopScores(s, dialogs_);
        if (!yes) {
            EXPECT_EQ(s.file.table.row(1).name, "Mira");
            EXPECT_EQ(s.file.savedGames[0].score, 10);
            EXPECT_EQ(readFileBytes(file_), before);
            continue;
        }
        expectFresh(s);
        EXPECT_EQ(s.file.savedGames[3].roomNumber, 3) << "only the scores of the savedGames are reset";
        TopScores next;
        // Clearing also writes the file, so the next start finds it empty. The reserved bytes go
        // through unchanged, the first still being 255.
        ASSERT_EQ(loadTopScoreFile(next, file_.string()), TopScoreLoad::Loaded);
        expectFresh(next);
        EXPECT_EQ(next.file.reserved[0], 255);
    }
    // dialogs_ isn't reset between the passes, so this is one question for each.
    EXPECT_EQ(dialogs_.questions, 2);
}

}  // namespace
}  // namespace zem
