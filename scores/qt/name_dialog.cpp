// The player-name dialog.
#include "scores/qt/name_dialog.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>

#include "scores/qt/dialog_style.h"
#include "scores/top_score_table.h"

namespace zem {

TnameDlg::TnameDlg(QWidget* parent) : QDialog(parent) {
    setUpDialog(*this, "nameDlg", tr("Player Name"), 317, 214);

    Bevel1 = new QFrame(this);
    Bevel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Bevel1->setGeometry(8, 8, 300, 161);

    // The captions are placed for the English text, each centred over the
    // frame; a translation of another length keeps that centre.
    auto centredLabel = [this](const char* source, int pixelHeight, int x, int y) {
        QLabel* label = dialogLabel(tr(source), pixelHeight, x, y, this);
        const QFontMetrics metrics(label->font());
        const int shift = (metrics.horizontalAdvance(QString::fromUtf8(source)) -
                           metrics.horizontalAdvance(label->text())) / 2;
        label->move(std::max(0, x + shift), y);
        return label;
    };
    Label1 = centredLabel(QT_TR_NOOP("You made it to the Topscore!"), 16, 38, 27);
    Label2 = centredLabel(QT_TR_NOOP("Type your name"), 13, 94, 67);

    nameField = new QLineEdit(QString::fromLatin1(kFreshName), this);
    nameField->setObjectName("nameField");
    nameField->setGeometry(98, 103, 121, 20);
    nameField->setMaxLength(static_cast<int>(kMaxNameLength));  // the table keeps no more
    Label2->setBuddy(nameField);  // a screen reader names the field by its label

    OKBtn = dialogButton(tr("OK"), "OKBtn", 232, 180, this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TnameDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    nameField->setFocus();
    nameField->selectAll();  // typing replaces the name offered
}

}  // namespace zem
