// TsaveDlg: the four slot buttons, for saving into an empty slot or loading
// an occupied one, and Cancel.
#pragma once

#include <QDialog>

#include "solutions/saved_game_slot.h"

class QGroupBox;
class QPushButton;

namespace zem {

class TsaveDlg : public QDialog {
    Q_OBJECT
public:
    explicit TsaveDlg(QWidget* parent = nullptr);

    // Shows the dialog modally, serving saveMode's way with its buttons
    // enabled from savedGames, and returns the slot picked, 1..4, or 0 for
    // Cancel or the close box.
    int choose(bool saveMode, const SavedGameSlots& savedGames);

    QGroupBox* groupBox = nullptr;
    QPushButton* save1 = nullptr;
    QPushButton* save2 = nullptr;
    QPushButton* save3 = nullptr;
    QPushButton* save4 = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();
    QPushButton* slotButton(int n) const;

    bool saveDialogMode_ = true;
    SavedGameSlots savedGames_{};
    int chosenSlot_ = 0;
};

}  // namespace zem
