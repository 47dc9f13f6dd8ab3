// The dialog frame, the bold label and the standard push button.
#include "scores/qt/dialog_style.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace zem {

// Gives the game's dialogs one common look from fixed pixel measures: the font height, positions
// and sizes are all in pixels, so text and controls keep their proportions to one another.
void setUpDialog(QDialog& dialog, const char* objectName, const QString& caption, int width, int height) {
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(caption);
    dialog.setFont(boldDialogFont(11));
    dialog.setFixedSize(width, height);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
}

// The font is set before adjustSize, which measures the text with it; in the other order the label
// would keep the size of the default font and could cut its text.
QLabel* dialogLabel(const QString& text, int pixelHeight, int x, int y, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(boldDialogFont(pixelHeight));
    label->adjustSize();
    label->move(x, y);
    return label;
}

QPushButton* dialogButton(const QString& text, const char* objectName, int x, int y, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(objectName);
    button->setGeometry(x, y, 77, 27);
    return button;
}

}  // namespace zem
