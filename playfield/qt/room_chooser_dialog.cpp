// The room chooser dialog.
#include "playfield/qt/room_chooser_dialog.h"

#include <QFrame>
#include <QListWidget>
#include <QPushButton>

#include "playfield/room_chooser.h"
#include "scores/qt/dialog_style.h"

namespace zem {

// Shows the room names in a list and lets the player pick one. choose fills the list, stores the
// current room in roomNumber_ and runs the dialog; showEvent turns that number into the selected
// row, and OK or a double-click turns the selected row back into a number. Cancel leaves
// roomNumber_ alone, so choose then returns the number it was given.
TknumDlg::TknumDlg(QWidget* parent) : QDialog(parent) {
    setUpDialog(*this, "knumDlg", tr("Start At Room ..."), 449, 261);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 433, 201);

    kamList = new QListWidget(this);
    kamList->setObjectName("kamList");
    kamList->setGeometry(18, 19, 415, 182);
    kamList->setUniformItemSizes(true);
    kamList->setSelectionMode(QAbstractItemView::SingleSelection);
    kamList->setAccessibleName(tr("Rooms"));
    // The selection is read before accept closes the dialog, because choose returns roomNumber_ as
    // soon as exec ends.
    const auto chooseSelected = [this] {
        OKBtnClick();
        accept();
    };
    connect(kamList, &QListWidget::itemDoubleClicked, this, chooseSelected);

    OKBtn = dialogButton(tr("OK"), "OKBtn", 276, 224, this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, chooseSelected);

    CancelBtn = dialogButton(tr("Cancel"), "CancelBtn", 364, 224, this);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TknumDlg::setRoomNames(const std::vector<std::string>& names) {
    kamList->clear();
    for (const std::string& name : names) {
        auto* item = new QListWidgetItem(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
        item->setSizeHint(QSize(0, kChooserItemHeight));  // 13 rows of names fit the list at once
        kamList->addItem(item);
    }
}

int TknumDlg::choose(const std::vector<std::string>& names, int roomNumber) {
    setRoomNames(names);
    // Has to be set before exec, as does the list, since showEvent uses both to find the row.
    roomNumber_ = roomNumber;
    exec();
    return roomNumber_;
}

void TknumDlg::showEvent(QShowEvent* event) {
    // Opens on the current room.
    const int entry = chooserEntryFor(roomNumber_, kamList->count());
    kamList->clearSelection();
    kamList->setCurrentRow(entry);
    // A negative entry means no current row, so there is no item to scroll to.
    if (entry >= 0) {
        kamList->scrollToItem(kamList->item(entry), QAbstractItemView::PositionAtCenter);
    }
    kamList->setFocus();
    QDialog::showEvent(event);
}

void TknumDlg::OKBtnClick() {
    const QList<QListWidgetItem*> selected = kamList->selectedItems();
    // With nothing selected, row -1 is passed on.
    roomNumber_ = roomForChooserEntry(selected.isEmpty() ? -1 : kamList->row(selected.front()));
}

}  // namespace zem
