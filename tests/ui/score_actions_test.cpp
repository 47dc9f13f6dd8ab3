// The menu actions of scores, slots and the chooser with their real dialogs:
// Begin At dispatches whatever the chooser's result, a saved game reaches the
// file at once, and the file's path stays where it was first read.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>

#include <filesystem>
#include <memory>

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

}  // namespace
}  // namespace zem
