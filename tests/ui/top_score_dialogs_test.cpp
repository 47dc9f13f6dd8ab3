// The top-score and name dialogs on the offscreen platform: the red row, the
// name offered, and the operations of the table through the real dialogs.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "scores/qt/top_score_dialogs.h"
#include "scores/top_score_table.h"
#include "tests/support/scratch_folder.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

using testing::ModalAnswerer;

// Red pixels in each row of the grid, for each column.
std::vector<std::array<int, 3>> redPixelsPerCell(QWidget* grid) {
    // RGB32 makes every pixel opaque, so comparing it with qRgb(255, 0, 0), whose alpha is also
    // full, is an exact match; blended or nearly red pixels don't count.
    const QImage image = grid->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Offsets from inside the one-pixel border: x = 180 still falls in column 0 (179 < 180), x =
    // 181 in column 1.
    const int columnEdges[4] = {0, 180, 277, 374};
    std::vector<std::array<int, 3>> counts(kTopScoreRows, {0, 0, 0});
    for (int y = 1; y < image.height() - 1; ++y) {
        // Rows are 18 pixels high below the top border: y = 18 gives 17 / 18 = 0, y = 19 gives row
        // 1.
        const int row = (y - 1) / 18;
        // Pixels below the last table row would index past the end of counts.
        if (row >= kTopScoreRows) {
            continue;
        }
        for (int x = 1; x < image.width() - 1; ++x) {
            if (image.pixel(x, y) != qRgb(255, 0, 0)) {
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                if (x - 1 >= columnEdges[c] && x - 1 < columnEdges[c + 1]) {
                    ++counts[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
                }
            }
        }
    }
    return counts;
}

TopScoreTable sampleTable() {
    TopScoreTable t;
    for (int n = 1; n <= kTopScoreRows; ++n) {
        // Scores fall from 65534 by one per row, so the table is in descending order. The
        // subtraction yields an int, which the braces would refuse to narrow without the cast.
        t.row(n) = {"Player " + std::to_string(n), static_cast<std::uint16_t>(65535 - n), 7};
    }
    return t;
}

TEST(TopScoreDialog, OnlyTheHighlightedRowStandsOnRed) {
    // 0 stands for no highlight: the loop below compares it with row + 1, which starts at 1, so
    // every cell must then be free of red.
    for (int highlight : {0, 1, 15}) {
        QtTopScoreDialogs dialogs(nullptr);
        ModalAnswerer answers;
        std::vector<std::array<int, 3>> red;
        QString title;
        // Queued before the dialog opens, because the grid has to be grabbed while it is on screen
        // and the click on OK is what lets showTopScores return.
        answers.then([&](QWidget* w) {
            title = w->windowTitle();
            red = redPixelsPerCell(dialogs.topscoreDlg->topGrid);
            dialogs.topscoreDlg->OKBtn->click();
        });
        dialogs.showTopScores(sampleTable(), highlight);
        // red stays empty if the answer did not run; stopping here keeps the loops below from
        // indexing into nothing.
        ASSERT_EQ(red.size(), static_cast<std::size_t>(kTopScoreRows));
        EXPECT_EQ(title, "Top Score");
        EXPECT_EQ(dialogs.topscoreDlg->highlightRow(), highlight);
        for (int row = 0; row < kTopScoreRows; ++row) {
            for (int c = 0; c < 3; ++c) {
                const int n = red[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
                if (row + 1 == highlight) {
                    EXPECT_GT(n, 20) << "highlight " << highlight << " column " << c;
                } else {
                    EXPECT_EQ(n, 0) << "highlight " << highlight << " row " << row + 1 << " column " << c;
                }
            }
        }
    }
}

TEST(TopScoreDialog, EmptyNameLeavesItsCellPlain) {
    QtTopScoreDialogs dialogs(nullptr);
    TopScoreTable t = sampleTable();
    t.row(2).name = "";
    dialogs.topscoreDlg->setTable(t);
    dialogs.topscoreDlg->setHighlightRow(2);
    dialogs.topscoreDlg->show();
    const auto red = redPixelsPerCell(dialogs.topscoreDlg->topGrid);
    EXPECT_EQ(red[1][0], 0);
    // The score cell of the same row is red, which proves the highlight was on and the zero above
    // comes from the empty name.
    EXPECT_GT(red[1][1], 0);
    dialogs.topscoreDlg->hide();
}

// The field takes no more than the table keeps: the player sees the name as
// it will stand in the table, not one cut short after the dialog closed.
TEST(NameDialog, TheFieldTakesNoMoreThanTheTableKeeps) {
    QtTopScoreDialogs dialogs(nullptr);
    ModalAnswerer answers;
    QString shown;
    answers.then([&](QWidget*) {
        QLineEdit* field = dialogs.nameDlg->nameField;
        QTest::keyClicks(field, "Abcdefghijklmnopqrstuvwxyz");  // 26 letters
        // Read before Return is pressed, so it shows the limit working in the field itself and not
        // a later cut of the result.
        shown = field->text();
        QTest::keyClick(field, Qt::Key_Return);
    });
    const std::string name = dialogs.askName();
    // Both expected strings are the first 20 letters, a to t; a changed limit fails here first.
    ASSERT_EQ(kMaxNameLength, 20u);
    EXPECT_EQ(shown, "Abcdefghijklmnopqrst");
    EXPECT_EQ(name, "Abcdefghijklmnopqrst");
}

TEST(NameDialog, OffersTheLastNameTypedInThisRun) {
    QtTopScoreDialogs dialogs(nullptr);
    ModalAnswerer answers;
    std::vector<QString> offered;
    const auto type = [&](const QString& text, bool closeBox) {
        // text and closeBox are copied because type returns before the answer runs, when its
        // parameters are gone. The other captures outlive the askName calls.
        answers.then([&, text, closeBox](QWidget*) {
            QLineEdit* field = dialogs.nameDlg->nameField;
            offered.push_back(field->text());
            EXPECT_EQ(dialogs.nameDlg->focusWidget(), field);
            // Must come before the ASCII check: all_of is true for an empty string, and typing
            // nothing would leave the offered name standing.
            if (text.isEmpty()) {
                field->clear();
            } else if (std::all_of(text.begin(), text.end(), [](QChar ch) { return ch.unicode() < 128; })) {
                QTest::keyClicks(field, text);  // typing replaces the name offered
            } else {
                // Like typing, insert replaces the selected text, so the offered name goes here
                // too.
                field->insert(text);  // QTest types ASCII only
            }
            if (closeBox) {
                dialogs.nameDlg->reject();
            } else {
                QTest::keyClick(field, Qt::Key_Return);  // the default button
            }
        });
    };
    type("Ria", false);
    EXPECT_EQ(dialogs.askName(), "Ria");
    type(QString::fromUtf8("Zo\u00eb"), true);
    EXPECT_EQ(dialogs.askName(), "Zo\xEB") << "read however the dialog closed, kept as Latin-1";
    type("", false);
    EXPECT_EQ(dialogs.askName(), "");
    ASSERT_EQ(offered.size(), 3u);
    EXPECT_EQ(offered[0], "Zembrilote");
    EXPECT_EQ(offered[1], "Ria");
    EXPECT_EQ(offered[2], QString::fromUtf8("Zo\u00eb"));
    EXPECT_EQ(dialogs.nameDlg->windowTitle(), "Player Name");
}

class TopScoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override { loadTopScoreFile(scores_, folder_.path("TOPSAVE.SAV")); }

    testing::ScratchFolder folder_{"topscores-ui"};
    // Members are initialised in declaration order, so folder_ has to stay above this line.
    const std::filesystem::path dir_ = folder_.dir();
    TopScores scores_;
};

TEST_F(TopScoreWindowTest, EnteringAGameAsksTheNameAndShowsItsRowOnRed) {
    QtTopScoreDialogs dialogs(nullptr);
    ModalAnswerer answers;
    // The two answers are used in the order queued: the name prompt first, then the table. The
    // checks on w fail if the dialogs come the other way round.
    answers.then([&](QWidget* w) {
        EXPECT_EQ(w, dialogs.nameDlg.get());
        dialogs.nameDlg->nameField->setText("Wim");
        dialogs.nameDlg->OKBtn->click();
    });
    std::vector<std::array<int, 3>> red;
    answers.then([&](QWidget* w) {
        EXPECT_EQ(w, dialogs.topscoreDlg.get());
        red = redPixelsPerCell(dialogs.topscoreDlg->topGrid);
        dialogs.topscoreDlg->OKBtn->click();
    });
    EXPECT_EQ(enterTopScore(scores_, dialogs, 320, 3), 1);
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(scores_.file.table.row(1).name, "Wim");
    ASSERT_FALSE(red.empty());
    EXPECT_GT(red[0][0], 0);
    EXPECT_EQ(red[1][0], 0);

    // A second load from the same path shows that entering the score also wrote the file, without
    // a separate save.
    TopScores reread;
    ASSERT_EQ(loadTopScoreFile(reread, scores_.path), TopScoreLoad::Loaded);
    EXPECT_EQ(reread.file.table.row(1).score, 320);
}

TEST_F(TopScoreWindowTest, ClearAsksWithItsQuestionBox) {
    scores_.file.table.row(1) = {"Els", 800, 5};
    scores_.file.savedGames[0].score = 12;
    // No has to come first: both passes share scores_, and after Yes the row "Els" is gone and the
    // file exists.
    for (QMessageBox::StandardButton choice : {QMessageBox::No, QMessageBox::Yes}) {
        QtTopScoreDialogs dialogs(nullptr);
        ModalAnswerer answers;
        answers.then([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            // ASSERT leaves the lambda, not the test, and keeps a null box from being used below.
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), "Clear?");
            EXPECT_EQ(box->text(), "Do you really want to clear the Topscore?");
            box->button(choice)->click();
        });
        clearTopScores(scores_, dialogs);
        if (choice == QMessageBox::No) {
            EXPECT_EQ(scores_.file.table.row(1).name, "Els");
            EXPECT_FALSE(std::filesystem::exists(scores_.path));
        } else {
            // A cleared table holds the default name in its first row, not a blank.
            EXPECT_EQ(scores_.file.table.row(1).name, "Zembrilote");
            EXPECT_TRUE(scores_.file.savedGames[0].empty());
            EXPECT_TRUE(std::filesystem::exists(scores_.path));
        }
    }
}

TEST_F(TopScoreWindowTest, FailedWriteShowsAWarningBoxNamingTheFile) {
    TopScores lost;
    // The folder "gone" is not created, so the later save has nowhere to write. The load is still
    // needed to give lost its path.
    loadTopScoreFile(lost, (dir_ / "gone" / "TOPSAVE.SAV").string());
    QtTopScoreDialogs dialogs(nullptr);
    ModalAnswerer answers;
    QString text;
    // Starts as NoIcon so that the check for Warning fails if no box appeared.
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answers.then([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(saveTopScoreFile(lost, dialogs));
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_TRUE(text.contains(QString::fromStdString(lost.path))) << text.toStdString();
}

}  // namespace
}  // namespace zem
