// What the score, slot and chooser menu items do.
#include "shell/qt/score_actions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "solutions/saved_games.h"

namespace zem {

ScoreActions::ScoreActions(QWidget* window, GameState& game, Hooks hooks)
    : dialogs(window),
      saveDlg(window),
      knumDlg(window),
      game_(game),
      hooks_(std::move(hooks)),
      slotHost_(*saveDlg, window, hooks_.dropRestartPoint, hooks_.dispatchCommand) {
    // The row goes in right after the dialog closes, with no event between
    // in which a signal could enter it a second time.
    dialogs.nameGiven = [this](const std::string& name) {
        if (!name.empty()) lastName_ = name;
        nameAsked_.reset();
    };
}

void ScoreActions::lockFolder() {
    if (folderLock_.acquire(scores_.path) != FolderLock::Result::taken) return;
    scores_.writeHold = anotherGameText(scores_.path);
    dialogs.warn("Warning", scores_.writeHold);
}

void ScoreActions::enterWithoutDialogs(std::optional<FinishedGame> gameInPlay) {
    const std::optional<FinishedGame> game = nameAsked_ ? nameAsked_ : gameInPlay;
    nameAsked_.reset();
    if (!game || !scores_.loaded) return;
    const int rank = findRank(scores_.file.table, game->score);
    if (rank == 0) return;
    const auto completed = static_cast<std::uint16_t>(std::clamp(game->completedRooms, 0, kMaxRooms));
    insertRow(scores_.file.table, rank, lastName_.empty() ? std::string(kFreshName) : lastName_, game->score,
              completed);
}

TopScoreLoad ScoreActions::loadFile(const std::string& name) {
    const TopScoreLoad result = loadTopScoreFile(scores_, name);
    const std::string warning = unreadableTopScoreWarning(scores_);
    if (!warning.empty()) dialogs.warn("Top Score", warning);
    return result;
}

bool ScoreActions::saveFile() {
    return saveTopScoreFile(scores_, dialogs);
}

bool ScoreActions::saveFileAtExit() {
    return saveTopScoreFileAtExit(scores_, dialogs);
}

bool ScoreActions::saveFileQuietly() {
    if (!scores_.loaded) return false;
    const TopScoreWrite result = writeTopScoreFile(scores_);
    if (!result.ok && !result.error.empty()) {
        std::fprintf(stderr, "zembrilote: %s could not be written: %s\n", scores_.path.c_str(), result.error.c_str());
        return false;
    }
    // Not tried (writes held, an unreadable file) is no failure: start-up said so.
    return true;
}

int ScoreActions::enterTopScore(std::int32_t score, int completedRooms) {
    const auto completed = static_cast<std::uint16_t>(std::clamp(completedRooms, 0, kMaxRooms));
    nameAsked_ = FinishedGame{score, completedRooms};  // until the name dialog has closed
    const int rank = zem::enterTopScore(scores_, dialogs, score, completed);
    nameAsked_.reset();
    return rank;
}

void ScoreActions::showTopScores() {
    dialogs.showTopScores(scores_.file.table, 0);
}

void ScoreActions::clearTopScores() {
    zem::clearTopScores(scores_, dialogs);
}

void ScoreActions::saveGame() {
    // On disk at once, so the saved game survives a crash or a power loss.
    if (zem::saveGame(scores_.file.savedGames, game_, slotHost_)) saveFile();
}

void ScoreActions::loadGame() {
    zem::loadGame(scores_.file.savedGames, game_, slotHost_);
}

void ScoreActions::beginAt() {
    const std::vector<std::string> names = hooks_.roomNames ? hooks_.roomNames() : std::vector<std::string>{};
    game_.roomNumber = knumDlg->choose(names, game_.roomNumber);
    // The room number is stored first, so whoever handles the command already finds the new choice
    // in game_.
    if (hooks_.dispatchCommand) {
        hooks_.dispatchCommand(0, kOutcomeBeginAt);
    }
}

}  // namespace zem
