// The top-score grid's table interface; see top_grid_accessible.h.
#include "scores/qt/top_grid_accessible.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <map>

#include "scores/qt/top_score_dialog.h"

namespace zem {

namespace {

// Presents the painted top-score grid to Qt's accessibility framework as a table of read-only
// cells. topGridFactory chooses the interface for a widget: HeaderLabelAccessible for a label
// placed directly in the dialog, TopGridAccessible for the grid. The table makes a TopGridCell
// when it is first asked for, keeps its id, and deletes it when the table itself goes. None of
// these classes stores scores: texts, cell rectangles and the marked row are asked of the dialog,
// the grid's parent, at each query.
constexpr int kColumns = 3;

class TopGridAccessible;

// One cell: its text, its place and whether its row is the one marked.
class TopGridCell final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    TopGridCell(QWidget* grid, int row, int column) : grid_(grid), row_(row), column_(column) {}

    // The QPointer turns null once the grid widget is destroyed; text, rect and isSelected then
    // answer empty or false instead of using a dead widget.
    bool isValid() const override { return !grid_.isNull() && dialog() != nullptr; }
    // A cell has no QObject behind it, so the framework can find it only by its registered id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(grid_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        // The dialog takes the column first, while this class and cellAt take the row first.
        return dialog()->topGridCellText(column_, row_);
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect cell = TtopscoreDlg::topGridCellRect(column_, row_);
        // The cell rectangle is relative to the grid, but the framework expects screen
        // coordinates; only the corner needs mapping.
        return QRect(grid_->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.readOnly = true;
        s.selectable = true;
        s.selected = isSelected();
        if (isValid() && !grid_->isVisible()) s.invisible = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // tableCellInterface() reaches the cell's table side through this cast.
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // highlightRow counts from 1 and row_ from 0: the cells with row_ 2 are selected when it is 3,
    // and a value of 0 matches no cell.
    bool isSelected() const override { return isValid() && row_ + 1 == dialog()->highlightRow(); }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Works only while the grid is a direct child of the dialog; with another parent the cast
    // gives null and the cell counts as invalid.
    const TtopscoreDlg* dialog() const { return grid_ ? qobject_cast<const TtopscoreDlg*>(grid_->parent()) : nullptr; }

    QPointer<QWidget> grid_;
    int row_;
    int column_;
};

// Gives null for a missing dialog or a column outside 0..2, so callers must test the result.
QLabel* headerLabel(const TtopscoreDlg* dialog, int column) {
    if (dialog == nullptr) return nullptr;
    QLabel* const labels[kColumns] = {dialog->naamLabel, dialog->scoreLabel, dialog->levelLabel};
    return column >= 0 && column < kColumns ? labels[column] : nullptr;
}

QList<QAccessibleInterface*> TopGridCell::columnHeaderCells() const {
    QLabel* label = headerLabel(dialog(), column_);
    if (label == nullptr) return {};
    return {QAccessible::queryAccessibleInterface(label)};
}

class TopGridAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TopGridAccessible(QWidget* grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    ~TopGridAccessible() override {
        // No QObject's destruction would take the cells out of the framework's registry, so the
        // table has to delete them by id.
        for (const auto& [index, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        const TtopscoreDlg* d = dialog();
        if (t == QAccessible::Name && d) return d->windowTitle();
        if (t == QAccessible::Description) {
            return QCoreApplication::translate("zem::TtopscoreDlg",
                                               "The fifteen best games: name, score and rooms completed");
        }
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return rowCount() * kColumns; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Children are numbered along the rows: index 7 is row 2, column 1, and indexOfChild turns
        // that back into 2 * 3 + 1 = 7.
        return cellAt(index / kColumns, index % kColumns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (child == nullptr || child->role() != QAccessible::Cell) return -1;
        auto* cell = const_cast<QAccessibleInterface*>(child)->tableCellInterface();
        return cell ? cell->rowIndex() * kColumns + cell->columnIndex() : -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The point comes in screen coordinates and the cell rectangles are the grid's own. A
        // point outside every cell gives null.
        const QPoint at = widget()->mapFromGlobal(QPoint(x, y));
        for (int row = 0; row < rowCount(); ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (TtopscoreDlg::topGridCellRect(column, row).contains(at)) return cellAt(row, column);
            }
        }
        return nullptr;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    // A cell is made at its first request and found by index afterwards, so a reader gets the same
    // interface for the same place each time.
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns) return nullptr;
        const int index = row * kColumns + column;
        auto found = cells_.find(index);
        if (found == cells_.end()) {
            // Registered, so the framework keeps it until the grid's interface goes.
            const QAccessible::Id id = QAccessible::registerAccessibleInterface(new TopGridCell(widget(), row, column));
            found = cells_.emplace(index, id).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    // Selection goes by whole rows, so this is 0 or 3.
    int selectedCellCount() const override { return selectedRowCount() * kColumns; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> out;
        for (int row : selectedRows()) {
            for (int column = 0; column < kColumns; ++column) out << cellAt(row, column);
        }
        return out;
    }
    QString columnDescription(int column) const override {
        QLabel* label = headerLabel(dialog(), column);
        return label ? label->text() : QString();
    }
    // Spoken row numbers start at 1, one above the index.
    QString rowDescription(int row) const override { return QString::number(row + 1); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return selectedRows().size(); }
    int columnCount() const override { return kColumns; }
    int rowCount() const override { return kTopScoreRows; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override {
        const TtopscoreDlg* d = dialog();
        // The range test turns a highlightRow outside the table into an empty selection; a
        // highlightRow of 4 gives index 3.
        if (d && d->highlightRow() >= 1 && d->highlightRow() <= kTopScoreRows) return {d->highlightRow() - 1};
        return {};
    }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override { return selectedRows().contains(row); }
    // The marked row is the game's, not the reader's to change.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // Nothing to update: the cells keep only their place and ask the dialog for their text each
    // time.
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    const TtopscoreDlg* dialog() const { return qobject_cast<const TtopscoreDlg*>(widget()->parent()); }

    // Keyed by row * kColumns + column; mutable because the const lookups fill it.
    mutable std::map<int, QAccessible::Id> cells_;
};

// The three labels over the grid's columns: the table gives them as its
// column headers, so they are not read a second time as loose labels. Which
// labels they are is asked when a reader looks, since the factory can be
// called while the dialog is still making them.
class HeaderLabelAccessible final : public QAccessibleWidget {
public:
    explicit HeaderLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override {
        const auto* l = static_cast<const QLabel*>(widget());
        // An accessible name set on the label wins; otherwise its visible text is given here,
        // since QAccessibleWidget does not read a QLabel's text.
        if (t == QAccessible::Name && l->accessibleName().isEmpty()) return l->text();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        const auto* dialog = qobject_cast<const TtopscoreDlg*>(widget()->parent());
        for (int column = 0; dialog && column < kColumns; ++column) {
            // Only the three column labels are hidden; other labels in the dialog keep their
            // normal state.
            if (headerLabel(dialog, column) == widget()) s.invisible = true;
        }
        return s;
    }
};

// Null means the object is not handled here, and Qt goes on to its other factories. The grid is
// known by its object name together with its parent's type, so renaming it or moving it into
// another container would lose the table interface.
QAccessibleInterface* topGridFactory(const QString&, QObject* object) {
    if (auto* label = qobject_cast<QLabel*>(object); label && qobject_cast<TtopscoreDlg*>(label->parent())) {
        return new HeaderLabelAccessible(label);
    }
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || widget->objectName() != QLatin1String("topGrid")) return nullptr;
    if (qobject_cast<TtopscoreDlg*>(widget->parent()) == nullptr) return nullptr;
    return new TopGridAccessible(widget);
}

}  // namespace

void installTopGridAccessibility() {
    // The static's initialiser runs on the first call only, so later calls install nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(topGridFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace zem
