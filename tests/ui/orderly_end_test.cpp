// The game, run as its own process, keeps the top scores on the ways out
// that are not a Quit from the menu: SIGTERM, SIGHUP and SIGINT end it as an
// orderly Quit (exit code 0, the file written), and a fatal error writes the
// file before its box. A damaged file is used so that the write can be seen:
// it is kept as ".bad" and a valid file takes its place.
#include <gtest/gtest.h>

#include <signal.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QThread>
#include <filesystem>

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
        // Well inside the title pause: the handlers are in place by then.
        QThread::msleep(1500);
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

}  // namespace
}  // namespace zem
