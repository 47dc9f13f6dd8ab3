// A program killed while it writes the player's files must leave the
// previous file whole: the test kills a child process at many points of a
// stream of writes and reads back what is on disk each time.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "base/replace_file.h"
#include "playfield/room_file.h"
#include "scores/top_score_file.h"
#include "scores/top_scores.h"
#include "tests/support/fatal_trap.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/shown_texts.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::readFileBytes;
using testing::writeFileBytes;
using Bytes = std::vector<std::uint8_t>;

class QuietDialogs : public TopScoreDialogs {
public:
    std::string askName() override { return "killed"; }
    void showTopScores(const TopScoreTable&, int) override {}
    bool askYesNo(const std::string&, const std::string&) override { return true; }
    void warn(const std::string&, const std::string&) override { ++warnings; }
    bool askRetry(const std::string&, const std::string&) override { return false; }
    int warnings = 0;
};

// Every write stores a generation number in row 1; a whole file read back
// has some generation and a valid check value, whenever the writer died.
TEST(WriteSafety, KilledWhileSavingTopScoresLeavesAWholeFile) {
    const testing::ScratchFolder folder("kill");
    const fs::path file = folder.dir() / kTopScoreFileName;

    TopScores first;
    first.path = file.string();
    resetTopScores(first);
    QuietDialogs dialogs;
    ASSERT_TRUE(saveTopScoreFile(first, dialogs));

    int lastGeneration = 0;
    for (int attempt = 0; attempt < 40; ++attempt) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            TopScores scores = first;
            QuietDialogs quiet;
            for (int generation = 1;; ++generation) {
                scores.file.table.row(1).score = static_cast<std::uint16_t>(generation);
                if (!saveTopScoreFile(scores, quiet)) _exit(3);
                if (generation == 1 && write(saved[1], "s", 1) != 1) _exit(4);
            }
        }
        // Once the first save is out (however loaded the machine is), kill
        // it at a different moment each time, amid the saves that follow.
        close(saved[1]);
        char token = 0;
        ASSERT_EQ(read(saved[0], &token, 1), 1);
        close(saved[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(50 + attempt * 97));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const std::vector<std::uint8_t> bytes = readFileBytes(file);
        ASSERT_EQ(bytes.size(), kTopScoreFileBytes) << "attempt " << attempt;
        TopScoreFile read;
        ASSERT_EQ(decodeTopScoreFile(bytes, read), TopScoreDecode::Valid) << "attempt " << attempt;
        lastGeneration = read.table.row(1).score;
    }
    EXPECT_GT(lastGeneration, 0);
}

// Room records are written in place: a writer killed while it stores room 2
// again and again leaves rooms 1 and 3 as they were, room 2 as one of the
// versions it wrote, and the file its size.
TEST(WriteSafety, KilledWhileWritingARoomRecordLeavesTheOtherRooms) {
    const testing::ScratchFolder folder("kill-rooms");
    const fs::path path = folder.dir() / "ROOMS.DAT";

    std::vector<RoomRecord> records(3);
    for (int i = 0; i < 3; ++i) {
        records[static_cast<std::size_t>(i)].setName("room " + std::to_string(i + 1));
        RoomData data;
        data.setBonus(100 * (i + 1));
        storeRoomCheck(data);
        records[static_cast<std::size_t>(i)].setRoomData(data);
    }
    ASSERT_TRUE(writeRoomFile(path.string(), records));
    const std::vector<std::uint8_t> before = readFileBytes(path);

    for (int attempt = 0; attempt < 25; ++attempt) {
        // The writer says when its first record is whole, so the kill falls
        // among its later writes and the old bonus (200) cannot pass.
        int wrote[2];
        ASSERT_EQ(pipe(wrote), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(wrote[0]);
            RoomFile file;
            if (!file.open(path.string(), RoomFile::Mode::ReadWrite)) _exit(3);
            RoomRecordBuffer buffer;
            RoomData data;
            for (int generation = 0;; ++generation) {
                readRoomRecord(file, 2, buffer, data);
                data.setBonus(generation % 2 == 0 ? 7000 : 8000);
                writeRoomRecord(file, 2, buffer, data);
                if (generation == 0 && write(wrote[1], "w", 1) != 1) _exit(4);
            }
        }
        close(wrote[1]);
        char first = 0;
        const bool confirmed = read(wrote[0], &first, 1) == 1;
        close(wrote[0]);
        if (!confirmed) kill(child, SIGKILL);
        ASSERT_TRUE(confirmed) << "the writer ended before its first record was whole";
        std::this_thread::sleep_for(std::chrono::microseconds(100 + attempt * 131));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        const std::vector<std::uint8_t> after = readFileBytes(path);
        ASSERT_EQ(after.size(), before.size());
        const auto record = [&](const std::vector<std::uint8_t>& bytes, int n) {
            return std::vector<std::uint8_t>(bytes.begin() + (n - 1) * kRoomRecordSize,
                                             bytes.begin() + n * kRoomRecordSize);
        };
        EXPECT_EQ(record(after, 1), record(before, 1));
        EXPECT_EQ(record(after, 3), record(before, 3));
        RoomRecord second;
        std::copy_n(after.begin() + kRoomRecordSize, kRoomRecordSize, second.bytes.begin());
        const RoomData data = second.roomData();
        EXPECT_TRUE(roomCheckMatches(data)) << "attempt " << attempt;
        EXPECT_TRUE(data.bonus() == 7000 || data.bonus() == 8000) << data.bonus();
    }
}

// What the folder holds before a write and what the write must leave: a
// planted link cannot steer it, a link is written through, and anything
// but a regular file is refused and left alone.
TEST(WriteSafety, AReplacementGoesOnlyWhereItShould) {
    const Bytes fresh{'n', 'e', 'w'};
    const Bytes old{'o', 'l', 'd'};
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir)> plant;
        bool ok;
        const char* failure;          // the start of the message after the path, "" when ok
        const char* holdsFresh;       // the file that must now hold the new bytes, "" for none
        std::vector<const char*> untouched;  // files that must still hold the old bytes
        std::vector<const char*> links;      // names that must still be symbolic links
    };
    const std::vector<Case> cases = {
        {"no file yet", [](const fs::path&) {}, true, "", "T", {}, {}},
        {"a planted link at the old temporary name",
         [&](const fs::path& d) {
             writeFileBytes(d / "victim", old);
             fs::create_symlink(d / "victim", d / "T.new");
         },
         true, "", "T", {"victim"}, {"T.new"}},
        {"a folder at the old temporary name", [](const fs::path& d) { fs::create_directory(d / "T.new"); }, true, "",
         "T", {}, {}},
        {"a link to a file: the file is replaced, the link stays",
         [&](const fs::path& d) {
             fs::create_directory(d / "real");
             writeFileBytes(d / "real" / "T", old);
             fs::create_symlink("real/T", d / "T");
         },
         true, "", "real/T", {}, {"T"}},
        {"a chain of two links",
         [&](const fs::path& d) {
             writeFileBytes(d / "end", old);
             fs::create_symlink(d / "end", d / "middle");
             fs::create_symlink("middle", d / "T");
         },
         true, "", "end", {}, {"T", "middle"}},
        {"a dangling link: its target is made", [](const fs::path& d) { fs::create_symlink("made", d / "T"); }, true,
         "", "made", {}, {"T"}},
        {"a folder", [](const fs::path& d) { fs::create_directory(d / "T"); }, false, "it is a folder", "", {}, {}},
        {"a named pipe", [](const fs::path& d) { ASSERT_EQ(::mkfifo((d / "T").c_str(), 0600), 0); }, false,
         "it is not a regular file", "", {}, {}},
        {"a link loop", [](const fs::path& d) { fs::create_symlink("T", d / "T"); }, false, "", "", {}, {"T"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::ScratchFolder folder("replace");
        const fs::path dir = folder.dir();
        c.plant(dir);
        const ReplaceFileResult result = replaceFile((dir / "T").string(), fresh);
        EXPECT_EQ(result.ok, c.ok) << replaceFailureText(result);
        if (!c.ok) {
            const std::string text = replaceFailureText(result);
            EXPECT_EQ(text.rfind("cannot replace " + (dir / "T").string() + ": " + c.failure, 0), 0u) << text;
            EXPECT_TRUE(fs::exists(fs::symlink_status(dir / "T")));
        }
        if (*c.holdsFresh) {
            EXPECT_EQ(readFileBytes(dir / c.holdsFresh), fresh);
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / c.holdsFresh)));
        }
        for (const char* name : c.untouched) EXPECT_EQ(readFileBytes(dir / name), old) << name;
        for (const char* name : c.links) EXPECT_TRUE(fs::is_symlink(dir / name)) << name;
        for (const auto& entry : fs::directory_iterator(dir)) {
            EXPECT_EQ(entry.path().filename().string().find(".new-"), std::string::npos)
                << "left behind: " << entry.path();
        }
    }
}

TEST(WriteSafety, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    const testing::ScratchFolder folder("mode");
    const fs::path kept = folder.dir() / "kept";
    writeFileBytes(kept, {1});
    ASSERT_EQ(::chmod(kept.c_str(), 0640), 0);
    ASSERT_TRUE(replaceFile(kept.string(), Bytes{2}).ok);
    struct stat st {};
    ASSERT_EQ(::stat(kept.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    const mode_t mask = ::umask(027);
    const fs::path made = folder.dir() / "made";
    const bool ok = replaceFile(made.string(), Bytes{3}).ok;
    ::umask(mask);
    ASSERT_TRUE(ok);
    ASSERT_EQ(::stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A writer that died leaves its temporary file; the next whole write removes
// it, but never one a live writer still holds.
TEST(WriteSafety, TheNextWriteSweepsOnlyDeadWritersLeftovers) {
    const testing::ScratchFolder folder("sweep");
    const fs::path target = folder.dir() / "T";
    EXPECT_FALSE(replaceFile(target.string(), Bytes(100, 7), 10).ok);
    ASSERT_EQ(testing::filesBeside(target, ".new-").size(), 1u);
    const fs::path live = folder.dir() / "T.new-LiVe00";
    writeFileBytes(live, {9});
    const int held = ::open(live.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    writeFileBytes(folder.dir() / "T.new-other-name", {8});  // not of the pattern: not ours

    ASSERT_TRUE(replaceFile(target.string(), Bytes{1}).ok);
    std::vector<std::string> left = testing::filesBeside(target, ".new-");
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"T.new-LiVe00", "T.new-other-name"}))
        << "a held one stays, the dead writer's goes";
    ::close(held);
}

// Each damaged file is kept under a name of its own: none is ever written over.
TEST(WriteSafety, RenameAsideNeverReplacesAKeptFile) {
    const testing::ScratchFolder folder("aside");
    const fs::path file = folder.dir() / "F";
    const std::string stem = (folder.dir() / "F.bad").string();
    const std::vector<std::string> expected = {stem, stem + ".1", stem + ".2"};
    for (std::size_t n = 0; n < expected.size(); ++n) {
        SCOPED_TRACE(n);
        writeFileBytes(file, {static_cast<std::uint8_t>(n)});
        std::string keptAs, error;
        ASSERT_TRUE(renameAside(file.string(), stem, keptAs, error)) << error;
        EXPECT_EQ(keptAs, expected[n]);
        EXPECT_FALSE(fs::exists(file));
    }
    for (std::size_t n = 0; n < expected.size(); ++n) {
        EXPECT_EQ(readFileBytes(expected[n]), (Bytes{static_cast<std::uint8_t>(n)}));
    }
    std::string keptAs, error;
    EXPECT_TRUE(renameAside(file.string(), stem, keptAs, error)) << "nothing to keep is not an error";
    EXPECT_TRUE(keptAs.empty());
}

std::vector<RoomRecord> numberedRooms(int count) {
    std::vector<RoomRecord> records(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        records[static_cast<std::size_t>(i)].setName("room " + std::to_string(i + 1));
        RoomData data;
        data.setBonus(100 * (i + 1));
        storeRoomCheck(data);
        records[static_cast<std::size_t>(i)].setRoomData(data);
    }
    return records;
}

Bytes bytesOfRooms(const std::vector<RoomRecord>& records) {
    Bytes bytes;
    for (const RoomRecord& r : records) bytes.insert(bytes.end(), r.bytes.begin(), r.bytes.end());
    return bytes;
}

// A room record goes into the file the player sees, whole, and nowhere else;
// every refusal leaves the disk as it was and says why.
TEST(WriteSafety, ARoomRecordGoesOnlyIntoTheFileThePlayerSees) {
    struct Case {
        const char* what;
        bool linked;                                        // ROOMS.DAT is a link to real/R.DAT
        std::function<void(RoomFile&, const fs::path& shown)> meanwhile;  // after the open
        const char* failure;                                // start of the message, "" when written
    };
    const Bytes tail(1000, 0x5A);  // a partial record after the rooms: kept as it is
    const std::vector<Case> cases = {
        {"the file as opened", false, [](RoomFile&, const fs::path&) {}, ""},
        {"through a link", true, [](RoomFile&, const fs::path&) {}, ""},
        {"replaced by a new build",
         false,
         [](RoomFile&, const fs::path& shown) { ASSERT_TRUE(writeRoomFile(shown.string(), numberedRooms(2))); },
         "The room file "},
        {"its link turned to another file",
         true,
         [](RoomFile&, const fs::path& shown) {
             ASSERT_TRUE(writeRoomFile((shown.parent_path() / "other.dat").string(), numberedRooms(2)));
             fs::remove(shown);
             fs::create_symlink("other.dat", shown);
         },
         "The room file "},
        {"removed", false, [](RoomFile&, const fs::path& shown) { fs::remove(shown); }, "The room file "},
        {"held by another game", false, [](RoomFile& file, const fs::path&) { file.holdWrites("Held."); }, "Held."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::ScratchFolder folder("record");
        const fs::path shown = folder.dir() / "ROOMS.DAT";
        fs::path real = shown;
        if (c.linked) {
            fs::create_directory(folder.dir() / "real");
            real = folder.dir() / "real" / "R.DAT";
            fs::create_symlink("real/R.DAT", shown);
        }
        Bytes before = bytesOfRooms(numberedRooms(3));
        before.insert(before.end(), tail.begin(), tail.end());
        writeFileBytes(real, before);

        RoomFile file;
        ASSERT_TRUE(file.open(shown.string(), RoomFile::Mode::ReadWrite));
        c.meanwhile(file, shown);
        const Bytes others = fs::exists(shown) ? readFileBytes(shown) : Bytes{};
        RoomRecordBuffer buffer;
        RoomData data;
        readRoomRecord(file, 2, buffer, data);
        data.setBonus(4242);
        const std::string failure = writeRoomRecord(file, 2, buffer, data);
        if (*c.failure) {
            testing::noteShownText(failure);
            EXPECT_EQ(failure.rfind(c.failure, 0), 0u) << failure;
            if (failure.rfind("The room file ", 0) == 0) {
                EXPECT_NE(failure.find(shown.string()), std::string::npos) << "names the file: " << failure;
            }
            EXPECT_EQ(fs::exists(shown) ? readFileBytes(shown) : Bytes{}, others) << "nothing written";
            continue;
        }
        EXPECT_EQ(failure, "");
        EXPECT_EQ(fs::is_symlink(shown), c.linked);
        Bytes expected = before;
        std::copy(buffer.bytes.begin(), buffer.bytes.end(), expected.begin() + kRoomRecordSize);
        EXPECT_EQ(readFileBytes(real), expected) << "the other rooms' bytes and the tail as they were";
        // The rooms are read from the new file from now on, and it takes a
        // second write.
        RoomRecordBuffer again;
        readRoomRecord(file, 2, again, data);
        EXPECT_EQ(data.bonus(), 4242);
        data.setBonus(77);
        EXPECT_EQ(writeRoomRecord(file, 2, again, data), "");
        RoomFile reread;
        ASSERT_TRUE(reread.open(shown.string(), RoomFile::Mode::ReadOnly));
        readRoomRecord(reread, 2, again, data);
        EXPECT_EQ(data.bonus(), 77);
    }
}

// A disk that takes no more bytes (here a file-size limit, which fails the
// write as a full disk does) leaves the old file whole and says so.
TEST(WriteSafety, ARoomWriteThatRunsOutOfSpaceLeavesTheOldFile) {
    const testing::ScratchFolder folder("full");
    const fs::path path = folder.dir() / "ROOMS.DAT";
    ASSERT_TRUE(writeRoomFile(path.string(), numberedRooms(3)));
    const Bytes before = readFileBytes(path);
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{3000, 3000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(3);
        RoomFile file;
        if (!file.open(path.string(), RoomFile::Mode::ReadWrite)) _exit(4);
        RoomRecordBuffer buffer;
        RoomData data;
        readRoomRecord(file, 2, buffer, data);
        data.setBonus(9);
        const std::string failure = writeRoomRecord(file, 2, buffer, data);
        const ssize_t ignored = write(pipeFds[1], failure.data(), failure.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeFds[1]);
    std::string failure;
    char chunk[256];
    for (ssize_t n; (n = read(pipeFds[0], chunk, sizeof chunk)) > 0;) failure.append(chunk, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    testing::noteShownText(failure);
    EXPECT_EQ(failure.rfind("The room file " + path.string() + " could not be written (cannot write ", 0), 0u)
        << failure;
    EXPECT_EQ(readFileBytes(path), before);
    EXPECT_TRUE(testing::filesBeside(path, ".new-").empty());
}

// A file shortened while the game runs says so when a room is read from it,
// not with whatever errno last held.
TEST(WriteSafety, ARoomFileShortenedWhileOpenIsSaidAsSuch) {
    const testing::ScratchFolder folder("short");
    const fs::path path = folder.dir() / "ROOMS.DAT";
    ASSERT_TRUE(writeRoomFile(path.string(), numberedRooms(3)));
    RoomFile file;
    ASSERT_TRUE(file.open(path.string(), RoomFile::Mode::ReadWrite));
    fs::resize_file(path, kRoomRecordSize + 10);
    RoomRecord record;
    EXPECT_EQ(testing::fatalTextOf([&] { file.readRecord(2, record); }),
              "Cannot read room 3 of " + path.string() + ": the file ends early: it was shortened after it was opened");
    RoomData data = record.roomData();
    EXPECT_EQ(writeRoomRecord(file, 2, record, data),
              "The room file " + path.string() +
                  " could not be written (the file ends early: it was shortened after it was opened).");
}

}  // namespace
}  // namespace zem
