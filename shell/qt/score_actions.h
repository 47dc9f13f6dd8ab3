// The menu items and hooks of the top scores, the saved games and the room
// chooser, for the main window to call: the dialogs are made once here and
// reused, the table and slots live here from start-up to exit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "playfield/qt/room_chooser_dialog.h"
#include "scores/qt/owned_dialog.h"
#include "scores/folder_lock.h"
#include "scores/qt/top_score_dialogs.h"
#include "solutions/qt/save_dialog.h"
#include "solutions/qt/saved_game_dialog_host.h"
#include "world/game_state.h"

namespace zem {

class ScoreActions {
public:
    struct Hooks {
        std::function<void(int kind, int code)> dispatchCommand;
        std::function<void()> dropRestartPoint;
        std::function<std::vector<std::string>()> roomNames;  // the room list, in file order
    };

    ScoreActions(QWidget* window, GameState& game, Hooks hooks);

    // Window creation and destruction: read and write "TOPSAVE.SAV". An
    // unreadable file is reported once, here.
    TopScoreLoad loadFile(const std::string& name = kTopScoreFileName);
    bool saveFile();
    // The last write of the run: a failure offers Retry and Discard.
    bool saveFileAtExit();
    // The write on the way out of a signal or a fatal error: no boxes, a
    // failure goes to standard error and gives false. Only a whole table is
    // written; a write left out (writes held, an unreadable file) is true.
    bool saveFileQuietly();

    // One game per folder: takes the lock beside the top-score file (after
    // loadFile). When another game has it, says so once and holds every
    // write of this run; the room file is told by the caller.
    void lockFolder();
    const std::string& writeHold() const { return scores_.writeHold; }

    // The end of a game that was not saved into a slot.
    int enterTopScore(std::int32_t score, int completedRooms);

    // The end by a signal: a game whose top-score check was due, or whose
    // name dialog is open, goes into the table without a dialog, under the
    // last name given in this run (the name the dialog offers when none
    // was). The file is written by saveFileQuietly after it.
    struct FinishedGame {
        std::int32_t score = 0;
        int completedRooms = 0;
    };
    void enterWithoutDialogs(std::optional<FinishedGame> gameInPlay);

    // Help > Show Topscore, Help > Clear Topscore.
    void showTopScores();
    void clearTopScores();
    // Game > Save ..., Game > Open ...
    void saveGame();
    void loadGame();
    // Game > Begin At ...: the chooser, then BeginAt whatever the result.
    void beginAt();

    TopScores& scores() { return scores_; }

    QtTopScoreDialogs dialogs;
    OwnedDialog<TsaveDlg> saveDlg;
    OwnedDialog<TknumDlg> knumDlg;

private:
    GameState& game_;
    Hooks hooks_;
    TopScores scores_;
    DialogSavedGameHost slotHost_;
    FolderLock folderLock_;
    std::string lastName_;                   // the last name given in this run
    std::optional<FinishedGame> nameAsked_;  // the game whose name dialog is open
};

}  // namespace zem
