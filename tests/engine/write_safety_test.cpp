// A program killed while it writes the player's files must leave the
// previous file whole: the test kills a child process at many points of a
// stream of writes and reads back what is on disk each time.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <vector>

#include "playfield/room_file.h"
#include "scores/top_score_file.h"
#include "scores/top_scores.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

using testing::readFileBytes;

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
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RoomFile file;
            if (!file.open(path.string(), RoomFile::Mode::ReadWrite)) _exit(3);
            RoomRecordBuffer buffer;
            RoomData data;
            for (int generation = 0;; ++generation) {
                readRoomRecord(file, 2, buffer, data);
                data.setBonus(generation % 2 == 0 ? 7000 : 200);
                writeRoomRecord(file, 2, buffer, data);
            }
        }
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
        EXPECT_TRUE(data.bonus() == 7000 || data.bonus() == 200) << data.bonus();
    }
}

}  // namespace
}  // namespace zem
