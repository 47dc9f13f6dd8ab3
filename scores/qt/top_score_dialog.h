// TtopscoreDlg: the fifteen rows of the top-score table in a grid, the row of
// a game that has just entered on red.
#pragma once

#include <QDialog>

#include "scores/top_score_table.h"

class QLabel;
class QPainter;
class QPushButton;

namespace zem {

class TtopscoreDlg : public QDialog {
    Q_OBJECT
public:
    explicit TtopscoreDlg(QWidget* parent = nullptr);

    // What the next showing draws: the table and the row to mark (1..15, or
    // 0 for none).
    void setTable(const TopScoreTable& table) { table_ = table; }
    void setHighlightRow(int row) { highlightRow_ = row; }
    int highlightRow() const { return highlightRow_; }

    // Draws one cell of topGrid, column and row counted from 0: the text at
    // the cell's top-left corner on the grid's colour, or on red in the
    // highlighted row.
    void topGridDrawCell(QPainter& painter, int column, int row, const QRect& rect) const;
    // The text drawn in that cell ("" for none).
    QString topGridCellText(int column, int row) const;
    // Where that cell lies in topGrid.
    static QRect topGridCellRect(int column, int row);

    QLabel* naamLabel = nullptr;
    QLabel* scoreLabel = nullptr;
    QLabel* levelLabel = nullptr;
    QWidget* topGrid = nullptr;
    QPushButton* OKBtn = nullptr;

private:
    TopScoreTable table_;
    int highlightRow_ = 0;
};

}  // namespace zem
