// Loading, saving, entering and clearing the top scores.
#include "scores/top_scores.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "playfield/replace_file.h"

namespace zem {

TopScoreLoad loadTopScoreFile(TopScores& scores, const std::string& name) {
    std::error_code ec;
    const std::filesystem::path full = std::filesystem::absolute(name, ec);
    scores.path = ec ? name : full.lexically_normal().string();

    std::ifstream in(scores.path, std::ios::binary);
    if (!in) {
        scores.file = TopScoreFile{};
        resetTopScores(scores);
        return TopScoreLoad::Missing;
    }
    std::vector<std::uint8_t> bytes(kTopScoreFileBytes);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(in.good() || in.eof() ? static_cast<std::size_t>(in.gcount()) : 0);

    TopScoreFile read;
    if (decodeTopScoreFile(bytes, read) != TopScoreDecode::Valid) {
        scores.file = TopScoreFile{};
        resetTopScores(scores);
        return TopScoreLoad::Damaged;
    }
    scores.file = read;
    return TopScoreLoad::Loaded;
}

bool saveTopScoreFile(const TopScores& scores, TopScoreDialogs& dialogs) {
    const std::string path = scores.path.empty() ? std::string(kTopScoreFileName) : scores.path;
    const TopScoreRecord record = encodeTopScoreFile(scores.file);
    const ReplaceFileResult result = replaceFile(path, record);
    if (!result.ok) {
        dialogs.warn("Top Score", "The file " + path + " could not be written (" + result.error +
                                      ").\nThe top scores and saved games are kept until the next try.");
    }
    return result.ok;
}

void resetTopScores(TopScores& scores) {
    for (SavedGameSlot& slot : scores.file.savedGames) {
        slot.score = 0;
    }
    resetTable(scores.file.table);
}

int enterTopScore(TopScores& scores, TopScoreDialogs& dialogs, std::int32_t score,
                  std::uint16_t completed) {
    const int rank = findRank(scores.file.table, score);
    if (rank != 0) {
        const std::string name = dialogs.askName();
        insertRow(scores.file.table, rank, name, score, completed);
        saveTopScoreFile(scores, dialogs);
    }
    dialogs.showTopScores(scores.file.table, rank);
    return rank;
}

void clearTopScores(TopScores& scores, TopScoreDialogs& dialogs) {
    if (dialogs.askYesNo("Clear?", "Do you really want to clear the Topscore?")) {
        resetTopScores(scores);
        saveTopScoreFile(scores, dialogs);
    }
}

}  // namespace zem
