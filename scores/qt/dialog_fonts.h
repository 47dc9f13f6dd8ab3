// The bold dialog font of the game's dialogs at a pixel height; the family
// is the desktop's sans serif.
#pragma once

#include <QFont>

namespace zem {

inline QFont boldDialogFont(int pixelHeight) {
    QFont f;
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(pixelHeight);
    f.setBold(true);
    return f;
}

}  // namespace zem
