// The saved-game slot dialog.
#include "solutions/qt/save_dialog.h"

#include <QGroupBox>
#include <QPushButton>

#include "scores/qt/dialog_style.h"
#include "solutions/saved_games.h"

namespace zem {

// Runs a modal picker that turns a click into a slot number. choose stores the mode and the slots,
// then exec shows the window; showEvent calls FormActivate, which enables the buttons from that
// stored state, so both must be set before exec. The click handlers leave their answer in
// chosenSlot_, which choose returns.
TsaveDlg::TsaveDlg(QWidget* parent) : QDialog(parent) {
    setUpDialog(*this, "saveDlg", tr("save/load"), 281, 185);

    groupBox = new QGroupBox(this);
    groupBox->setObjectName("groupBox");
    groupBox->setGeometry(8, 8, 265, 133);
    QPushButton** buttons[kSlotCount] = {&save1, &save2, &save3, &save4};
    for (int i = 0; i < kSlotCount; ++i) {
        auto* b = new QPushButton(tr("Save %1").arg(i + 1), groupBox);
        b->setObjectName(QString("save%1").arg(i + 1));
        // Two columns by two rows: i = 2 gives x 16 and y 76, below the first button.
        b->setGeometry(i % 2 == 0 ? 16 : 140, i < 2 ? 24 : 76, 109, 33);
        connect(b, &QPushButton::clicked, this, [this, i] {
            chosenSlot_ = i + 1;
            accept();
        });
        *buttons[i] = b;
    }

    CancelBtn = dialogButton(tr("Cancel"), "CancelBtn", 196, 150, this);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        chosenSlot_ = 0;
        reject();
    });
}

QPushButton* TsaveDlg::slotButton(int n) const {
    QPushButton* const buttons[kSlotCount] = {save1, save2, save3, save4};
    // n must be 1 to 4; there is no range check.
    return buttons[n - 1];
}

int TsaveDlg::choose(bool saveMode, const SavedGameSlots& savedGames) {
    saveDialogMode_ = saveMode;
    savedGames_ = savedGames;
    // Cleared first, because the close box rejects without running a click handler and the
    // previous pick would be returned again.
    chosenSlot_ = 0;
    exec();
    return chosenSlot_;
}

void TsaveDlg::showEvent(QShowEvent* event) {
    FormActivate();
    QDialog::showEvent(event);
}

void TsaveDlg::FormActivate() {
    setWindowTitle(saveDialogMode_ ? tr("Save Game") : tr("Load Saved Game"));
    for (int n = 1; n <= kSlotCount; ++n) {
        slotButton(n)->setEnabled(slotSelectable(savedGames_[static_cast<std::size_t>(n - 1)], saveDialogMode_));
    }
    CancelBtn->setFocus();
}

}  // namespace zem
