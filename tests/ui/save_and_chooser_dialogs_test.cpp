// The slot dialog's buttons and the room chooser's selection, on the
// offscreen platform.
#include <gtest/gtest.h>

#include <QFont>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "playfield/qt/room_chooser_dialog.h"
#include "solutions/qt/saved_game_dialog_host.h"
#include "tests/ui/modal_answerer.h"

namespace zem {
namespace {

using testing::ModalAnswerer;

// The tests here drive two modal dialogs from the inside. Each queues a handler with ModalAnswerer
// before it calls choose(); the handler runs while the dialog is open, copies what it needs from
// the widgets into locals and then closes the dialog, and the checks on those locals and on the
// result follow once choose() has returned. The slot tests build four slots from plain scores,
// where 0 leaves a slot empty. Two of them go through saveGame and loadGame, with a host that
// connects the game logic to the same dialog.
SavedGameSlots slotsWithScores(std::array<std::uint16_t, 4> scores) {
    SavedGameSlots savedGames{};
    for (std::size_t i = 0; i < 4; ++i) {
        savedGames[i].score = scores[i];
        savedGames[i].roomNumber = 3;
    }
    return savedGames;
}

std::array<bool, 4> enabledButtons(const TsaveDlg& d) {
    return {d.save1->isEnabled(), d.save2->isEnabled(), d.save3->isEnabled(), d.save4->isEnabled()};
}

TEST(SaveDialog, ButtonsFollowTheSlotsAndTheMode) {
    struct Case {
        std::array<std::uint16_t, 4> scores;
        bool save;
        std::array<bool, 4> enabled;
        const char* title;
    };
    // The first two rows share their scores and give opposite buttons: saving offers the empty
    // slots, loading the filled ones. 65535 is the largest 16-bit score and must still count as
    // filled.
    const Case cases[] = {
        {{5, 0, 65535, 0}, true, {false, true, false, true}, "Save Game"},
        {{5, 0, 65535, 0}, false, {true, false, true, false}, "Load Saved Game"},
        {{1, 2, 3, 4}, true, {false, false, false, false}, "Save Game"},
        {{0, 0, 0, 0}, false, {false, false, false, false}, "Load Saved Game"},
        {{0, 0, 0, 0}, true, {true, true, true, true}, "Save Game"},
    };
    // One dialog serves every case, so choose() has to set all the buttons and the title afresh:
    // the third row disables all four, the last needs them all back.
    TsaveDlg dialog;
    for (const Case& c : cases) {
        ModalAnswerer answers;
        std::array<bool, 4> enabled{};
        QString title;
        bool cancelEnabled = false;
        answers.then([&](QWidget*) {
            enabled = enabledButtons(dialog);
            title = dialog.windowTitle();
            cancelEnabled = dialog.CancelBtn->isEnabled();
            dialog.CancelBtn->click();
        });
        EXPECT_EQ(dialog.choose(c.save, slotsWithScores(c.scores)), 0);
        EXPECT_EQ(enabled, c.enabled) << c.title << " " << c.scores[0] << "," << c.scores[1];
        EXPECT_EQ(title, c.title);
        EXPECT_TRUE(cancelEnabled);
    }
}

TEST(SaveDialog, SlotButtonsCancelAndCloseBox) {
    TsaveDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "save/load");
    struct Case { int press; int chosen; };  // press 0: Cancel, -1: the close box
    // Slots are numbered from 1, and both Cancel and the close box give 0. The 0 after {1, 1} also
    // shows that an earlier choice is not remembered.
    const Case cases[] = {{4, 4}, {1, 1}, {0, 0}, {-1, 0}, {2, 2}};
    for (const Case& c : cases) {
        ModalAnswerer answers;
        answers.then([&](QWidget*) {
            QPushButton* const buttons[] = {dialog.save1, dialog.save2, dialog.save3, dialog.save4};
            if (c.press > 0) {
                buttons[c.press - 1]->click();
            } else if (c.press == 0) {
                dialog.CancelBtn->click();
            } else {
                dialog.close();
            }
        });
        // Empty slots in save mode leave all four buttons enabled; click() on a disabled button
        // would do nothing and the dialog would stay open.
        EXPECT_EQ(dialog.choose(true, SavedGameSlots{}), c.chosen) << c.press;
    }
}

TEST(SaveDialog, SaveAndLoadThroughTheDialog) {
    TsaveDlg dialog;
    // Both hooks write to one list, so their order relative to each other can be checked as well
    // as their arguments.
    std::vector<std::string> calls;
    DialogSavedGameHost host(
        dialog, nullptr, [&] { calls.push_back("drop"); },
        [&](int kind, int code) { calls.push_back(std::to_string(kind) + "," + std::to_string(code)); });
    SavedGameSlots savedGames = slotsWithScores({9, 0, 0, 0});
    GameState game;
    game.score = 480;
    game.roomNumber = 6;

    ModalAnswerer answers;
    answers.then([&](QWidget*) { dialog.save3->click(); });
    EXPECT_TRUE(saveGame(savedGames, game, host));
    EXPECT_EQ(savedGames[2].score, 480);
    EXPECT_EQ(calls, std::vector<std::string>{"0,6"});

    answers.then([&](QWidget*) {
        EXPECT_TRUE(dialog.save3->isEnabled());
        EXPECT_FALSE(dialog.save2->isEnabled());
        dialog.save3->click();
    });
    GameState loaded;
    EXPECT_TRUE(loadGame(savedGames, loaded, host));
    EXPECT_EQ(loaded.score, 480);
    EXPECT_EQ(loaded.roomNumber, 6);
    // Loading uses the slot up: the game moves to `loaded` and the slot is empty again.
    EXPECT_TRUE(savedGames[2].empty());
    // The list is not cleared in between, so "0,6" is still the entry from saving; loading adds
    // the drop first and "0,5" after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"0,6", "drop", "0,5"}));
}

TEST(SaveDialog, ScoreWithZeroLowBitsIsRefusedWithAWarningBox) {
    TsaveDlg dialog;
    int dispatched = 0;
    DialogSavedGameHost host(dialog, nullptr, nullptr, [&](int, int) { ++dispatched; });
    SavedGameSlots savedGames{};
    GameState game;
    // 131072 is 2 * 65536, so its low 16 bits are zero. Cut to 16 bits the score would be 0, the
    // mark of an empty slot.
    game.score = 131072;
    ModalAnswerer answers;
    QWidget* shown = nullptr;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    answers.then([&](QWidget* w) {
        shown = w;
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        icon = box->icon();
        box->button(QMessageBox::Ok)->click();
    });
    EXPECT_FALSE(saveGame(savedGames, game, host));
    // The first modal to appear is the message box, so the refusal comes before a slot can be
    // picked.
    EXPECT_NE(shown, &dialog);
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(dispatched, 0);
    EXPECT_TRUE(savedGames[0].empty());
}

std::vector<std::string> roomNames(int n) {
    std::vector<std::string> names;
    for (int i = 1; i <= n; ++i) {
        names.push_back("Room " + std::to_string(i));
    }
    return names;
}

TEST(RoomChooser, OpensOnTheCurrentRoomAndOkKeepsIt) {
    TknumDlg dialog;
    ModalAnswerer answers;
    int count = 0;
    QString last;
    // -2 means the handler never ran, -1 that it ran and found no selection.
    int current = -2;
    bool listFocused = false;
    int itemHeight = 0;
    answers.then([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Start At Room ...");
        count = dialog.kamList->count();
        last = dialog.kamList->item(29)->text();
        current = dialog.kamList->selectedItems().isEmpty()
                      ? -1
                      : dialog.kamList->row(dialog.kamList->selectedItems().front());
        listFocused = dialog.focusWidget() == dialog.kamList;
        itemHeight = dialog.kamList->visualItemRect(dialog.kamList->item(0)).height();
        dialog.OKBtn->click();
    });
    std::vector<std::string> names = roomNames(30);
    names[29] = "Room 30 \u00e9t\u00e9";  // the room list speaks UTF-8
    QFont large = dialog.kamList->font();
    // 24 pixels is taller than a row, so a list that sized its rows by the font would fail the
    // height check.
    large.setPixelSize(24);  // rows stay 13 pixels whatever the desktop's font
    dialog.kamList->setFont(large);
    EXPECT_EQ(dialog.choose(names, 12), 12);
    EXPECT_EQ(count, 30);
    EXPECT_EQ(last, QString::fromUtf8("Room 30 \u00e9t\u00e9"));
    EXPECT_EQ(current, 11);
    EXPECT_TRUE(listFocused);
    EXPECT_EQ(itemHeight, kChooserItemHeight);
}

TEST(RoomChooser, PickingCancellingAndNoSelection) {
    struct Case {
        const char* what;
        int rooms;
        int current;
        int select;  // the entry clicked, -1 none
        enum { Ok, DoubleClick, Cancel, Enter } how;
        int result;
    };
    // Entries count from 0 and rooms from 1, so entry 4 gives room 5. Cancel returns the current
    // room, 12, although entry 4 was clicked. With no entry selected, as in an empty list or with
    // room 31 of 30, OK gives room 1.
    const Case cases[] = {
        {"click and OK", 30, 12, 4, Case::Ok, 5},
        {"double-click", 30, 12, 20, Case::DoubleClick, 21},
        {"cancel keeps the room", 30, 12, 4, Case::Cancel, 12},
        {"Enter presses OK", 30, 2, 9, Case::Enter, 10},
        {"empty list", 0, 3, -1, Case::Ok, 1},
        {"past the last room", 30, 31, -1, Case::Ok, 1},
    };
    TknumDlg dialog;
    for (const Case& c : cases) {
        ModalAnswerer answers;
        answers.then([&](QWidget*) {
            QListWidget* list = dialog.kamList;
            if (c.select >= 0) {
                QListWidgetItem* item = list->item(c.select);
                // The click goes to a point in the viewport, so the entry has to be scrolled into
                // view before its rectangle is taken.
                list->scrollToItem(item);
                const QPoint at = list->visualItemRect(item).center();
                if (c.how == Case::DoubleClick) {
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    // The double-click closes the dialog by itself, so no button is pressed.
                    return;
                }
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
            }
            switch (c.how) {
                case Case::Ok: dialog.OKBtn->click(); break;
                case Case::Cancel: dialog.CancelBtn->click(); break;
                case Case::Enter: QTest::keyClick(list, Qt::Key_Return); break;
                case Case::DoubleClick: break;
            }
        });
        EXPECT_EQ(dialog.choose(roomNames(c.rooms), c.current), c.result) << c.what;
        // Without this, a choose() that returned the current room without opening would pass the
        // Cancel case.
        EXPECT_TRUE(answers.allAnswered()) << c.what;
    }
}

}  // namespace
}  // namespace zem
