// The top-score operations' dialogs on Qt: the table and name dialogs, made
// once and reused, and message boxes over the game window.
#pragma once

#include <functional>
#include <string>

#include "scores/qt/name_dialog.h"
#include "scores/qt/owned_dialog.h"
#include "scores/qt/top_score_dialog.h"
#include "scores/top_scores.h"

namespace zem {

class QtTopScoreDialogs final : public TopScoreDialogs {
public:
    explicit QtTopScoreDialogs(QWidget* window);

    std::string askName() override;
    void showTopScores(const TopScoreTable& table, int highlightRow) override;
    bool askYesNo(const std::string& caption, const std::string& text) override;
    void warn(const std::string& caption, const std::string& text) override;
    bool askRetry(const std::string& caption, const std::string& text) override;

    OwnedDialog<TtopscoreDlg> topscoreDlg;
    OwnedDialog<TnameDlg> nameDlg;
    // Told the name as soon as the name dialog has closed, before the row
    // goes in.
    std::function<void(const std::string& name)> nameGiven;

private:
    QWidget* window_;
};

// Latin-1, as the files keep texts; characters outside it become '?'.
QString fromLatin1(const std::string& text);
std::string toLatin1(const QString& text);

}  // namespace zem
