// The slot dialog and warning box behind saveGame and loadGame.
#include "solutions/qt/saved_game_dialog_host.h"

#include <QMessageBox>

#include <utility>

#include "i18n/qt/engine_texts.h"

namespace zem {

// Answers the save and load code's requests with Qt windows and two callbacks. The dialog and the
// window are not owned here, so they must outlive this object, while the callbacks are moved in
// and kept.
DialogSavedGameHost::DialogSavedGameHost(TsaveDlg& dialog, QWidget* window,
                                         std::function<void()> dropRestartPoint,
                                         std::function<void(int, int)> dispatchCommand)
    : dialog_(dialog),
      window_(window),
      dropRestartPoint_(std::move(dropRestartPoint)),
      dispatchCommand_(std::move(dispatchCommand)) {}

int DialogSavedGameHost::chooseSlot(bool saveMode, const SavedGameSlots& savedGames) {
    return dialog_.choose(saveMode, savedGames);
}

void DialogSavedGameHost::warn(const std::string& caption, const std::string& text) {
    // fromLatin1 turns each byte into one character, so UTF-8 text beyond ASCII would come out
    // garbled.
    QMessageBox::warning(window_, engineText(QString::fromLatin1(caption.c_str())),
                         engineText(QString::fromLatin1(text.c_str())));
}

void DialogSavedGameHost::dropRestartPoint() {
    // Calling an empty std::function throws, so without a callback the request does nothing.
    if (dropRestartPoint_) {
        dropRestartPoint_();
    }
}

void DialogSavedGameHost::dispatchCommand(int kind, int code) {
    if (dispatchCommand_) {
        dispatchCommand_(kind, code);
    }
}

}  // namespace zem
