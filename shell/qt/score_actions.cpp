// What the score, slot and chooser menu items do.
#include "shell/qt/score_actions.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "solutions/saved_games.h"

namespace zem {

// Connects the menu commands to the dialogs, the game state and one scores_ object. That object's
// file holds both the top score table and the saved games, so saving a game writes the scores as
// well. The quiet save refuses to write until scores_ is marked loaded. slotHost_ copies from
// hooks_, not from the moved-from parameter, so it must stay declared after hooks_ and saveDlg.
ScoreActions::ScoreActions(QWidget* window, GameState& game, Hooks hooks)
    : dialogs(window),
      saveDlg(window),
      knumDlg(window),
      game_(game),
      hooks_(std::move(hooks)),
      slotHost_(*saveDlg, window, hooks_.dropRestartPoint, hooks_.dispatchCommand) {}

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
    }
    return result.ok;
}

int ScoreActions::enterTopScore(std::int32_t score, int completedRooms) {
    // Clamped before narrowing: -1 would otherwise wrap to 65535, and here becomes 0.
    const auto completed = static_cast<std::uint16_t>(std::clamp(completedRooms, 0, kMaxRooms));
    // The zem:: prefix reaches the free function; the bare name would find this method.
    return zem::enterTopScore(scores_, dialogs, score, completed);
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
