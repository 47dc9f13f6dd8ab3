// Saving and loading games from the menu on Qt: the slot dialog and a
// warning box, with the restart point and the dispatcher handed in by the
// window that owns them.
#pragma once

#include <functional>

#include "solutions/qt/save_dialog.h"
#include "solutions/saved_games.h"

namespace zem {

class DialogSavedGameHost final : public SavedGameHost {
public:
    DialogSavedGameHost(TsaveDlg& dialog, QWidget* window, std::function<void()> dropRestartPoint,
                        std::function<void(int, int)> dispatchCommand);

    int chooseSlot(bool saveMode, const SavedGameSlots& savedGames) override;
    void warn(const std::string& caption, const std::string& text) override;
    void dropRestartPoint() override;
    void dispatchCommand(int kind, int code) override;

private:
    TsaveDlg& dialog_;
    QWidget* window_;
    std::function<void()> dropRestartPoint_;
    std::function<void(int, int)> dispatchCommand_;
};

}  // namespace zem
