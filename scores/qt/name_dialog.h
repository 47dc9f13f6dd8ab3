// TnameDlg: asks a game that entered the top scores for the player's name.
// Made once and reused, so it offers the name typed last in this run.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zem {

class TnameDlg : public QDialog {
    Q_OBJECT
public:
    explicit TnameDlg(QWidget* parent = nullptr);

    QFrame* Bevel1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* nameField = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
};

}  // namespace zem
