// What the game's dialogs share: the bold dialog font at a pixel height (the
// family is the desktop's sans serif), the dialog frame, the bold label and
// the push button of the standard size.
#pragma once

#include <QFont>
#include <QString>

class QDialog;
class QLabel;
class QPushButton;
class QWidget;

namespace zem {

inline QFont boldDialogFont(int pixelHeight) {
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelHeight);
    f.setBold(true);
    return f;
}

// Names the dialog and gives it its caption, the 11-pixel bold font, a fixed
// size and no What's This button.
void setUpDialog(QDialog& dialog, const char* objectName, const QString& caption, int width, int height);

// A label in the bold font of pixelHeight, as large as its text, with its
// top-left corner at (x, y) of parent.
QLabel* dialogLabel(const QString& text, int pixelHeight, int x, int y, QWidget* parent);

// A 77 x 27 push button with its top-left corner at (x, y) of parent.
QPushButton* dialogButton(const QString& text, const char* objectName, int x, int y, QWidget* parent);

}  // namespace zem
