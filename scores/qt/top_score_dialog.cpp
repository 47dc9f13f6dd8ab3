// The top-score dialog and its owner-drawn grid.
#include "scores/qt/top_score_dialog.h"

#include <QPainter>
#include <QPushButton>

#include "scores/qt/dialog_style.h"
#include "scores/qt/top_grid_accessible.h"

namespace zem {

namespace {

// Lays out the top-score dialog and paints its table. TopGrid computes the cell rectangles and
// draws frame and lines, then hands the painter back to the dialog for the contents of a cell. The
// accessible table uses the same topGridCellText and topGridCellRect as the painting, so what is
// read out matches what is seen. Grid rows count from 0, table rows and highlightRow_ from 1.
constexpr int kColumnWidths[3] = {179, 96, 96};
constexpr int kRowHeight = 17;
constexpr int kLine = 1;  // grid line width
constexpr int kFrame = 1;

// The grid draws its lines and leaves every cell's contents to the dialog.
class TopGrid final : public QWidget {
public:
    TopGrid(const TtopscoreDlg& owner, QWidget* parent) : QWidget(parent), owner_(owner) {
        setObjectName("topGrid");
    }

    // Adds up the columns to the left, with one line after each: column 2, row 3 starts at x = 1 +
    // 180 + 97 = 278 and y = 1 + 3 * 18 = 55.
    static QRect cellRect(int column, int row) {
        int left = kFrame;
        for (int c = 0; c < column; ++c) {
            left += kColumnWidths[c] + kLine;
        }
        return {left, kFrame + row * (kRowHeight + kLine), kColumnWidths[column], kRowHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        p.setPen(palette().color(QPalette::Mid));
        // A one-pixel pen draws the right and bottom edges one pixel beyond the rectangle's size,
        // so it is shrunk to keep them inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        for (int row = 0; row < kTopScoreRows; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRect cell = cellRect(column, row);
                // QRect::right() is the last pixel inside the cell, so + 1 is the line's place;
                // the extra kLine of length fills the crossing of the two lines.
                p.fillRect(cell.right() + 1, cell.top(), kLine, cell.height() + kLine, p.pen().color());
                p.fillRect(cell.left(), cell.bottom() + 1, cell.width() + kLine, kLine, p.pen().color());
                // topGridDrawCell changes the pen, and the lines of the next cell take their
                // colour from it, so the state must be restored. The clip cuts a text wider than
                // its column.
                p.save();
                p.setClipRect(cell);
                owner_.topGridDrawCell(p, column, row, cell);
                p.restore();
            }
        }
    }

private:
    const TtopscoreDlg& owner_;
};

}  // namespace

TtopscoreDlg::TtopscoreDlg(QWidget* parent) : QDialog(parent) {
    setUpDialog(*this, "topscoreDlg", tr("Top Score"), 475, 352);
    resetTable(table_);

    naamLabel = dialogLabel(tr("Name"), 16, 134, 8, this);
    scoreLabel = dialogLabel(tr("Score"), 16, 270, 8, this);
    levelLabel = dialogLabel(tr("Completed"), 16, 350, 8, this);

    // The dialog must be the direct parent: the accessible table finds it through parent().
    topGrid = new TopGrid(*this, this);
    topGrid->setGeometry(64, 31, 377, 274);
    // Painted, but a table to assistive technology, with the labels above
    // it as its column headers; Tab reaches it, so a screen reader can
    // walk it.
    installTopGridAccessibility();
    topGrid->setFocusPolicy(Qt::TabFocus);

    OKBtn = dialogButton(tr("OK"), "OKBtn", 360, 316, this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

QString TtopscoreDlg::topGridCellText(int column, int row) const {
    if (row < 0 || row >= kTopScoreRows) return {};
    const TopScoreRow& entry = table_.row(row + 1);
    switch (column) {
        case 0: return QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
        case 1: return QString::number(entry.score);
        case 2: return QString::number(entry.completed);
        default: return {};
    }
}

QRect TtopscoreDlg::topGridCellRect(int column, int row) { return TopGrid::cellRect(column, row); }

void TtopscoreDlg::topGridDrawCell(QPainter& painter, int column, int row, const QRect& rect) const {
    if (column < 0 || column > 2) return;
    const QString text = topGridCellText(column, row);
    const QColor brush = row + 1 == highlightRow_ ? QColor(Qt::red) : palette().color(QPalette::Base);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    // Covers the text's extent, not the cell, so the red mark is as wide as the text. Measured
    // with the same font the painter has just been given.
    const QRect textRect(rect.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (!text.isEmpty()) {
        painter.fillRect(textRect, brush);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace zem
