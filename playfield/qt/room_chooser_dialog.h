// TknumDlg: the list of the room file's rooms, to pick the room to go to.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QFrame;
class QListWidget;
class QPushButton;

namespace zem {

// Each room name takes one row of this many pixels in kamList.
inline constexpr int kChooserItemHeight = 13;

class TknumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TknumDlg(QWidget* parent = nullptr);

    // The entries, one room name (UTF-8, as the room list holds them) per room in file order; set before
    // each showing so a renamed room or another room file shows at once.
    void setRoomNames(const std::vector<std::string>& names);
    // Shows the chooser modally on roomNumber and returns the room to go to:
    // the one picked after OK, roomNumber after Cancel.
    int choose(const std::vector<std::string>& names, int roomNumber);

    QFrame* Bevel1 = nullptr;
    QListWidget* kamList = nullptr;
    QPushButton* OKBtn = nullptr;
    QPushButton* CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OKBtnClick();

    int roomNumber_ = 1;  // the room opened on, then the one picked
};

}  // namespace zem
