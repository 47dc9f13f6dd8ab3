// The top-score dialog and its owner-drawn grid.
#include "scores/qt/top_score_dialog.h"

#include <QPainter>
#include <QPushButton>

#include "scores/qt/dialog_style.h"

namespace zem {

namespace {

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
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        for (int row = 0; row < kTopScoreRows; ++row) {
            for (int column = 0; column < 3; ++column) {
                const QRect cell = cellRect(column, row);
                p.fillRect(cell.right() + 1, cell.top(), kLine, cell.height() + kLine, p.pen().color());
                p.fillRect(cell.left(), cell.bottom() + 1, cell.width() + kLine, kLine, p.pen().color());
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

    topGrid = new TopGrid(*this, this);
    topGrid->setGeometry(64, 31, 377, 274);

    OKBtn = dialogButton(tr("OK"), "OKBtn", 360, 316, this);
    OKBtn->setDefault(true);
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void TtopscoreDlg::topGridDrawCell(QPainter& painter, int column, int row, const QRect& rect) const {
    const TopScoreRow& entry = table_.row(row + 1);
    QString text;
    switch (column) {
        case 0: text = QString::fromLatin1(entry.name.data(), static_cast<qsizetype>(entry.name.size())); break;
        case 1: text = QString::number(entry.score); break;
        case 2: text = QString::number(entry.completed); break;
        default: return;
    }
    const QColor brush = row + 1 == highlightRow_ ? QColor(Qt::red) : palette().color(QPalette::Base);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QRect textRect(rect.topLeft(), QSize(metrics.horizontalAdvance(text), metrics.height()));
    if (!text.isEmpty()) {
        painter.fillRect(textRect, brush);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop, text);
}

}  // namespace zem
