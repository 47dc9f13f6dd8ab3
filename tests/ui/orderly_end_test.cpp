// The game, run as its own process, keeps the top scores on the ways out
// that are not a Quit from the menu: SIGTERM, SIGHUP and SIGINT end it as an
// orderly Quit (exit code 0, the file written), and a fatal error writes the
// file before its box. A damaged file is used so that the write can be seen:
// it is kept as ".bad" and a valid file takes its place.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "scores/folder_lock.h"
#include "scores/top_scores.h"
#include "tests/support/scratch_folder.h"

namespace zem {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kDamaged(100, 0x5A);

// Starts the game in folder, with a damaged top-score file.
void startGame(QProcess& game, const testing::ScratchFolder& folder) {
    testing::writeFileBytes(folder.dir() / "TOPSAVE.SAV", kDamaged);
    game.setWorkingDirectory(QString::fromStdString(folder.dir().string()));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    game.setProcessEnvironment(env);
    game.start(QString(ZEMBRILOTE_BUILD_DIR) + "/app/zembrilote", {});
}

// Whether the process has a handler for the signal: the mask of caught
// signals in /proc/PID/status.
bool catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("SigCgt:", 0) != 0) continue;
        const unsigned long long caught = std::stoull(line.substr(7), nullptr, 16);
        return (caught >> (signal - 1)) & 1u;
    }
    return false;
}

TEST(OrderlyEnd, EachQuitSignalEndsTheGameAsAQuit) {
    struct Case { const char* what; int signal; };
    const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGHUP", SIGHUP}, {"SIGINT", SIGINT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchFolder folder{"quit-signal"};
        fs::copy_file(fs::path(ZEMBRILOTE_BUILD_DIR) / "generated-assets" / "ROOMS.DAT", folder.dir() / "ROOMS.DAT");
        QProcess game;
        startGame(game, folder);
        ASSERT_TRUE(game.waitForStarted(10000));
        // The handlers are in place once the kernel lists the signal as caught.
        const pid_t pid = static_cast<pid_t>(game.processId());
        for (int waited = 0; waited < 10000 && !catches(pid, c.signal); waited += 10) QThread::msleep(10);
        ASSERT_TRUE(catches(pid, c.signal)) << "no handler for the signal within 10 s";
        ASSERT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), c.signal), 0);
        ASSERT_TRUE(game.waitForFinished(10000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "killed by the signal instead of quitting";
        EXPECT_EQ(game.exitCode(), 0);

        EXPECT_EQ(testing::readFileBytes(folder.dir() / "TOPSAVE.SAV.bad"), kDamaged);
        TopScores written;
        EXPECT_EQ(loadTopScoreFile(written, (folder.dir() / "TOPSAVE.SAV").string()), TopScoreLoad::Loaded);
    }
}

TEST(OrderlyEnd, AFatalErrorWritesTheTopScoresBeforeItsBox) {
    testing::ScratchFolder folder{"fatal-write"};
    testing::writeFileBytes(folder.dir() / "ROOMS.DAT", {});  // "holds no rooms" after the title pause
    QProcess game;
    startGame(game, folder);
    ASSERT_TRUE(game.waitForStarted(10000));
    const fs::path kept = folder.dir() / "TOPSAVE.SAV.bad";
    // The damaged file is kept first and the new one renamed in after it:
    // wait for both, however loaded the machine.
    TopScores written;
    auto writtenWhole = [&] {
        return fs::exists(kept) && loadTopScoreFile(written, (folder.dir() / "TOPSAVE.SAV").string()) == TopScoreLoad::Loaded;
    };
    for (int waited = 0; waited < 20000 && !writtenWhole(); waited += 50) QThread::msleep(50);
    // The box waits for a click that never comes: the file is on disk already.
    EXPECT_EQ(game.state(), QProcess::Running) << "the box is up";
    EXPECT_EQ(testing::readFileBytes(kept), kDamaged);
    EXPECT_TRUE(writtenWhole());
    game.kill();
    game.waitForFinished(5000);
}

// Files that used to hang the start, a folder another game holds and a write
// that fails at the end: each start can be ended by a signal, the exit code
// says whether the last write went through, and nothing is written that
// should not be.
TEST(OrderlyEnd, EveryStartEndsBySignalAndItsCodeTellsTheLastWrite) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& dir, std::unique_ptr<FolderLock>& lock)> setup;
        const char* shellScript;  // started by sh -c with this ("$0" is the game), "" to start it directly
        int exitCode;
        std::function<void(const fs::path& dir, const std::string& stderrText)> check;
    };
    const fs::path rooms = fs::path(ZEMBRILOTE_BUILD_DIR) / "generated-assets" / "ROOMS.DAT";
    auto isPipe = [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); };
    auto damagedKeptAndNewWritten = [](const fs::path& dir, const std::string&) {
        EXPECT_EQ(testing::readFileBytes(dir / "TOPSAVE.SAV.bad"), kDamaged);
        TopScores written;
        EXPECT_EQ(loadTopScoreFile(written, (dir / "TOPSAVE.SAV").string()), TopScoreLoad::Loaded);
    };
    auto withRooms = [&](const fs::path& dir, std::unique_ptr<FolderLock>&) {
        fs::copy_file(rooms, dir / "ROOMS.DAT");
        testing::writeFileBytes(dir / "TOPSAVE.SAV", kDamaged);
    };
    const std::vector<Case> cases = {
        {"a pipe named TOPSAVE.SAV",
         [&](const fs::path& dir, std::unique_ptr<FolderLock>&) {
             fs::copy_file(rooms, dir / "ROOMS.DAT");
             ASSERT_EQ(::mkfifo((dir / "TOPSAVE.SAV").c_str(), 0600), 0);
         },
         "", 0,
         [&](const fs::path& dir, const std::string&) {
             EXPECT_TRUE(isPipe(dir / "TOPSAVE.SAV")) << "never written over";
             EXPECT_FALSE(fs::exists(dir / "TOPSAVE.SAV.bad"));
         }},
        {"a pipe named ROOMS.DAT: not a room file, so the game asks where it is",
         [&](const fs::path& dir, std::unique_ptr<FolderLock>&) {
             ASSERT_EQ(::mkfifo((dir / "ROOMS.DAT").c_str(), 0600), 0);
             testing::writeFileBytes(dir / "TOPSAVE.SAV", kDamaged);
         },
         "", 0, damagedKeptAndNewWritten},
        {"another game holds the folder",
         [&](const fs::path& dir, std::unique_ptr<FolderLock>& lock) {
             withRooms(dir, lock);
             lock = std::make_unique<FolderLock>();
             ASSERT_EQ(lock->acquire((dir / "TOPSAVE.SAV").string()), FolderLock::Result::held);
         },
         "", 0,
         [&](const fs::path& dir, const std::string&) {
             EXPECT_EQ(testing::readFileBytes(dir / "TOPSAVE.SAV"), kDamaged) << "the other game's file";
             EXPECT_FALSE(fs::exists(dir / "TOPSAVE.SAV.bad"));
         }},
        // Files of one block at most: the table (1461 bytes) cannot be written.
        {"the write at the end fails", withRooms, "trap '' XFSZ; ulimit -f 1; exec \"$0\"", 1,
         [&](const fs::path& dir, const std::string& err) {
             EXPECT_NE(err.find("could not be written"), std::string::npos) << err;
             EXPECT_EQ(testing::readFileBytes(dir / "TOPSAVE.SAV.bad"), kDamaged) << "kept, not lost";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::ScratchFolder folder{"start-end"};
        std::unique_ptr<FolderLock> lock;
        c.setup(folder.dir(), lock);
        QProcess game;
        game.setWorkingDirectory(QString::fromStdString(folder.dir().string()));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        game.setProcessEnvironment(env);
        const QString program = QString(ZEMBRILOTE_BUILD_DIR) + "/app/zembrilote";
        if (*c.shellScript) {
            game.start("/bin/sh", {"-c", c.shellScript, program});
        } else {
            game.start(program, {});
        }
        ASSERT_TRUE(game.waitForStarted(10000));
        // Well inside the title pause, or the box the start shows.
        QThread::msleep(1000);
        ASSERT_EQ(game.state(), QProcess::Running) << game.readAllStandardError().toStdString();
        ASSERT_EQ(::kill(static_cast<pid_t>(game.processId()), SIGTERM), 0);
        ASSERT_TRUE(game.waitForFinished(15000));
        EXPECT_EQ(game.exitStatus(), QProcess::NormalExit) << "killed instead of an orderly end";
        EXPECT_EQ(game.exitCode(), c.exitCode);
        c.check(folder.dir(), game.readAllStandardError().toStdString());
    }
}

}  // namespace
}  // namespace zem
