// The menu actions of scores, slots and the chooser with their real dialogs:
// Begin At dispatches whatever the chooser's result, a saved game reaches the
// file at once, and the file's path stays where it was first read.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>

#include <filesystem>
#include <memory>

#include "scores/folder_lock.h"
#include "shell/qt/score_actions.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

using testing::ModalAnswerer;

// The fixture joins a ScoreActions to a game, a scratch score file and hooks that log each call as
// text, so a test can compare the whole list of dispatches. The actions open their real dialogs,
// which block until a handler queued beforehand with ModalAnswerer presses a button. Game state is
// changed in place through game_, and the file named in SetUp is the one a second ScoreActions
// later reads back.
class ScoreActionsTest : public ::testing::Test {
protected:
    void SetUp() override { actions_.loadFile(folder_.path("TOPSAVE.SAV")); }

    testing::ScratchFolder folder_{"score-actions"};
    GameState game_;
    std::vector<std::string> calls_;
    // Declared last, so that game_ and calls_ exist before the actions and their hooks are built
    // and outlive them.
    ScoreActions actions_{nullptr, game_,
                          {[this](int kind, int code) {
                               calls_.push_back(std::to_string(kind) + "," + std::to_string(code));
                           },
                           [this] { calls_.push_back("drop"); },
                           [] { return std::vector<std::string>{"One", "Two", "Three", "Four"}; }}};
};

TEST_F(ScoreActionsTest, BeginAtDispatchesWhateverTheChooserGives) {
    struct Case { bool ok; int pick; int room; };
    // `pick` is a row from 0, `room` a number from 1. The cases build on each other: the second
    // picks row 0 but cancels, so the room stays at the 3 set by the first.
    const Case cases[] = {{true, 2, 3}, {false, 0, 3}, {true, 3, 4}};
    game_.roomNumber = 2;
    for (const Case& c : cases) {
        ModalAnswerer answers;
        answers.then([&](QWidget*) {
            actions_.knumDlg->kamList->setCurrentRow(c.pick);
            (c.ok ? actions_.knumDlg->OKBtn : actions_.knumDlg->CancelBtn)->click();
        });
        calls_.clear();
        actions_.beginAt();
        EXPECT_EQ(game_.roomNumber, c.room);
        // The same dispatch follows Cancel as well as OK.
        EXPECT_EQ(calls_, std::vector<std::string>{"0,3"}) << "ok " << c.ok;
    }
}

TEST_F(ScoreActionsTest, SavedGameIsOnDiskAtOnce) {
    game_.score = 777;
    game_.roomNumber = 4;
    ModalAnswerer answers;
    answers.then([&](QWidget*) { actions_.saveDlg->save2->click(); });
    actions_.saveGame();
    EXPECT_EQ(calls_, std::vector<std::string>{"0,6"});
    // No further write: a crash now must not lose the slot.
    GameState other;
    // The first actions object is still alive, so its destructor cannot have written the file;
    // what is read here was written by saveGame() itself.
    ScoreActions next(nullptr, other, {});
    ASSERT_EQ(next.loadFile(actions_.scores().path), TopScoreLoad::Loaded);
    answers.then([&](QWidget*) {
        EXPECT_TRUE(next.saveDlg->save2->isEnabled());
        next.saveDlg->save2->click();
    });
    next.loadGame();
    EXPECT_EQ(other.score, 777);
    EXPECT_EQ(other.roomNumber, 4);
}

TEST_F(ScoreActionsTest, ShowFromTheMenuMarksNoRow) {
    ModalAnswerer answers;
    int highlight = -1;
    answers.then([&](QWidget*) {
        highlight = actions_.dialogs.topscoreDlg->highlightRow();
        actions_.dialogs.topscoreDlg->OKBtn->click();
    });
    actions_.showTopScores();
    EXPECT_EQ(highlight, 0);
}

TEST(ScoreActionsOwnership, TheWindowMayGoBeforeOrAfterTheActions) {
    GameState game;
    {
        auto* window = new QWidget;
        auto actions = std::make_unique<ScoreActions>(window, game, ScoreActions::Hooks{});
        EXPECT_EQ(actions->saveDlg->parentWidget(), window);
        delete window;  // takes its dialogs along
        // saveDlg became null when its parent deleted the dialog, so the actions' destructor at
        // the end of this block does not delete it again.
        EXPECT_EQ(actions->saveDlg.get(), nullptr);
    }
    {
        QWidget window;
        { ScoreActions actions(&window, game, {}); }
        EXPECT_TRUE(window.findChildren<QDialog*>().isEmpty());
    }
}

// One game per folder: a second game says so at start and at every write it
// leaves out, and leaves the file as the first game wrote it.
TEST_F(ScoreActionsTest, ASecondGameInTheFolderWritesNothingAndSaysSo) {
    const std::string path = actions_.scores().path;
    actions_.lockFolder();
    EXPECT_TRUE(actions_.writeHold().empty()) << "the first game has the folder";
    actions_.scores().file.table.row(1) = {"First", 500, 2};
    ASSERT_TRUE(actions_.saveFile());
    const auto written = testing::readFileBytes(path);

    GameState other;
    ScoreActions second(nullptr, other, {});
    ASSERT_EQ(second.loadFile(path), TopScoreLoad::Loaded);
    std::vector<std::string> boxes;
    ModalAnswerer answers;
    auto note = [&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        boxes.push_back(box->text().toStdString());
        box->accept();
    };
    answers.then(note);
    second.lockFolder();
    ASSERT_EQ(second.writeHold(), anotherGameText(path));
    answers.then([&](QWidget*) { second.dialogs.nameDlg->OKBtn->click(); });
    answers.then(note);  // the box at the write left out
    answers.then([&](QWidget*) { second.dialogs.topscoreDlg->OKBtn->click(); });
    EXPECT_EQ(second.enterTopScore(900, 3), 1);
    EXPECT_TRUE(second.saveFileQuietly()) << "a write left out is no failure";
    EXPECT_FALSE(second.saveFileAtExit());
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_NE(boxes[0].find(std::filesystem::path(path).parent_path().string()), std::string::npos) << boxes[0];
    EXPECT_NE(boxes[1].find("Another Zembrilote game"), std::string::npos) << boxes[1];
    EXPECT_EQ(testing::readFileBytes(path), written);
}

// The end by a signal enters the game in play, or the one whose name dialog
// is open, under the last name given in this run or the name the dialog
// offers; the file is then written as at any exit.
TEST_F(ScoreActionsTest, AnEndBySignalKeepsTheGameInPlay) {
    using Game = ScoreActions::FinishedGame;
    ModalAnswerer answers;
    struct Case {
        const char* what;
        std::optional<Game> inPlay;
        bool nameDialogOpen;  // the signal comes while the name dialog of a 300-point game is up
        const char* name;     // of row 1 after it, "" when nothing enters
        int score;
    };
    const Case cases[] = {
        {"no game in play", std::nullopt, false, "", 0},
        {"a game in play, no name given yet", Game{250, 2}, false, "Zembrilote", 250},
        {"a game that does not rank", Game{0, 0}, false, "", 0},
        {"in the name dialog, no name given yet", std::nullopt, true, "Zembrilote", 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetTopScores(actions_.scores());
        if (c.nameDialogOpen) {
            answers.then([&](QWidget*) {
                actions_.enterWithoutDialogs(c.inPlay);  // what the signal's handler does from here
                actions_.dialogs.nameDlg->nameField->setText("Typed");
                actions_.dialogs.nameDlg->OKBtn->click();
            });
            answers.then([&](QWidget*) { actions_.dialogs.topscoreDlg->OKBtn->click(); });
            actions_.enterTopScore(300, 1);
            // The real end never comes back here; what counts is the row
            // entered before the dialog closed.
            EXPECT_EQ(actions_.scores().file.table.row(2).name, "Zembrilote");
            EXPECT_EQ(actions_.scores().file.table.row(2).score, 300);
            EXPECT_EQ(actions_.scores().file.table.row(1).name, "Typed");
            continue;
        }
        actions_.enterWithoutDialogs(c.inPlay);
        EXPECT_EQ(actions_.scores().file.table.row(1).name, *c.name ? c.name : "Zembrilote");
        EXPECT_EQ(actions_.scores().file.table.row(1).score, c.score);
    }
    // A signal while the table is shown: the row is in, nothing more enters.
    resetTopScores(actions_.scores());
    answers.then([&](QWidget*) { actions_.dialogs.nameDlg->OKBtn->click(); });
    answers.then([&](QWidget*) {
        actions_.enterWithoutDialogs(std::nullopt);
        actions_.dialogs.topscoreDlg->OKBtn->click();
    });
    actions_.enterTopScore(300, 1);
    EXPECT_EQ(actions_.scores().file.table.row(1).score, 300);
    EXPECT_EQ(actions_.scores().file.table.row(2).score, 0);
    // Once a name is given, it is the one used.
    answers.then([&](QWidget*) {
        actions_.dialogs.nameDlg->nameField->setText("Lena");
        actions_.dialogs.nameDlg->OKBtn->click();
    });
    answers.then([&](QWidget*) { actions_.dialogs.topscoreDlg->OKBtn->click(); });
    actions_.enterTopScore(1000, 1);
    actions_.enterWithoutDialogs(Game{2000, 4});
    EXPECT_EQ(actions_.scores().file.table.row(1).name, "Lena");
    EXPECT_EQ(actions_.scores().file.table.row(1).score, 2000);
    EXPECT_EQ(actions_.scores().file.table.row(1).completed, 4);
    EXPECT_TRUE(actions_.saveFileQuietly());
    TopScores again;
    ASSERT_EQ(loadTopScoreFile(again, actions_.scores().path), TopScoreLoad::Loaded);
    EXPECT_EQ(again.file.table.row(1).score, 2000);
}

}  // namespace
}  // namespace zem
