// The room editor panel: layout, palettes and the events that drive the
// editor model.
#include "editor/qt/ted_panel.h"

#include <QFontDatabase>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QTextEdit>
#include <QToolButton>
#include <algorithm>

#include "editor/qt/editor_paint_box.h"
#include "editor/qt/palette_grid.h"
#include "i18n/qt/engine_texts.h"
#include "playfield/cell_codes.h"
#include "playfield/kinds.h"
#include "playfield/playfield.h"

namespace zem {

namespace {

// Builds the room editor's dialog and connects its controls to the editor model. editRoom runs the
// dialog; showing it either loads the room through FormShow or, after a test play, shows the model
// as it was left. Mouse and palette events go to the model, which draws on canvas_, and refresh
// then updates the paint box and the Save button. Text fields report each change to the model,
// except while fillingFields_ says that the panel is writing them itself.
QFont panelFont() {
    // Times New Roman where it is installed; otherwise serifs of about its
    // width, so "Room Name" and "Background" fit before their fields.
    QFont f;
    f.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"),
                   QStringLiteral("DejaVu Serif Condensed"), QStringLiteral("DejaVu Serif")});
    f.setStyleHint(QFont::Serif);
    // The layout is in fixed pixels, so the font is too; a point size would change with the
    // screen's resolution setting.
    f.setPixelSize(13);
    return f;
}

// Edits without a frame on the button-face colour.
void flatEdit(QLineEdit* edit) {
    edit->setFrame(false);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    p.setColor(QPalette::Text, Qt::black);
    edit->setPalette(p);
    edit->setFont(panelFont());
}

QLabel* label(const QString& text, int x, int y, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(panelFont());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    // The label needs its final size now, because buildLayout reads the width of the background
    // label to place it.
    l->adjustSize();
    l->move(x, y);
    return l;
}

QPushButton* button(const QString& text, const QRect& at, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setFont(panelFont());
    // A translation longer than the source's button grows it to the right,
    // into the gap before the next column, rather than being cut off.
    QRect fitted = at;
    // The text gets 8 pixels of room: a 50 pixel text widens a 48 pixel button to 58, while a
    // short one leaves it at 48.
    fitted.setWidth(std::max(at.width(), b->fontMetrics().horizontalAdvance(text) + 8));
    b->setGeometry(fitted);
    b->setAutoDefault(false);  // Enter always presses the default button, Cancel
    return b;
}

}  // namespace

TedPanel::TedPanel(const PictureStore& pictures, QWidget* parent) : QDialog(parent), canvas_(pictures) {
    setWindowTitle(tr("Edit Panel"));
    // CustomizeWindowHint turns off the default title bar buttons, so only the caption is asked
    // for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(614, 433);
    model_.setCanvas(&canvas_);  // FormCreate: buttonUp is the model's start state
    // This must come first: buildPalettes ends by chaining the tab order through the fields and
    // buttons created here.
    buildLayout();
    buildPalettes();
}

void TedPanel::buildLayout() {
    Bevel1 = new QFrame(this);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Bevel1->setGeometry(10, 11, 516, 346);

    pBox = new EditorPaintBox(*this, this);
    pBox->setObjectName(QStringLiteral("pBox"));
    pBox->setAccessibleName(tr("The room"));
    pBox->setGeometry(12, 13, kPaintBoxWidth, kPaintBoxHeight);

    nameLab = label(tr("Room Name"), 10, 369, this);
    nameEdit = new QLineEdit(this);
    nameEdit->setObjectName(QStringLiteral("nameEdit"));
    nameEdit->setGeometry(83, 369, 250, 16);
    nameEdit->setMaxLength(kRoomNameMax);
    flatEdit(nameEdit);
    nameLab->setBuddy(nameEdit);  // a screen reader names the field by its label

    bonusLab = label(tr("Bonus"), 10, 399, this);
    bonusEdit = new QLineEdit(this);
    bonusEdit->setObjectName(QStringLiteral("bonusEdit"));
    bonusEdit->setGeometry(83, 399, 56, 16);
    flatEdit(bonusEdit);
    bonusLab->setBuddy(bonusEdit);

    patLab = label(tr("Background"), 211, 399, this);
    // A longer translation ends just before its field, not under it.
    if (patLab->x() + patLab->width() > 278) patLab->move(std::max(145, 278 - patLab->width()), 399);
    patEdit = new QLineEdit(this);
    patEdit->setObjectName(QStringLiteral("patEdit"));
    patEdit->setGeometry(282, 399, 19, 18);
    patEdit->setReadOnly(true);
    patEdit->setFocusPolicy(Qt::NoFocus);
    flatEdit(patEdit);
    patLab->setBuddy(patEdit);

    patSpin = new QWidget(this);
    patSpin->setObjectName(QStringLiteral("patSpin"));
    patSpin->setGeometry(313, 395, 20, 25);
    patSpinUp = new QToolButton(patSpin);
    patSpinUp->setArrowType(Qt::UpArrow);
    patSpinUp->setGeometry(0, 0, 20, 12);
    // Tab reaches both arrows and Space presses them, so the background
    // can be chosen without a mouse.
    patSpinUp->setFocusPolicy(Qt::StrongFocus);
    patSpinUp->setAccessibleName(tr("Next background"));
    patSpinDown = new QToolButton(patSpin);
    patSpinDown->setArrowType(Qt::DownArrow);
    patSpinDown->setGeometry(0, 13, 20, 12);
    patSpinDown->setFocusPolicy(Qt::StrongFocus);
    patSpinDown->setAccessibleName(tr("Previous background"));

    clearBtn = button(tr("Clear"), QRect(382, 369, 48, 18), this);
    testBtn = button(tr("Test"), QRect(447, 369, 49, 18), this);
    testBtn->setObjectName(QStringLiteral("testBtn"));
    testBtn->setToolTip(tr("Play the room as it stands; Escape comes back here"));
    saveBtn = button(tr("Save"), QRect(382, 399, 48, 18), this);
    cancelBtn = button(tr("Cancel"), QRect(447, 399, 49, 20), this);
    cancelBtn->setDefault(true);
    placeButtonColumns();

    connect(patSpinUp, &QToolButton::clicked, this, [this] { patSpinUpClick(); });
    connect(patSpinDown, &QToolButton::clicked, this, [this] { patSpinDownClick(); });
    connect(nameEdit, &QLineEdit::textChanged, this, [this] { nameEditChange(); });
    connect(bonusEdit, &QLineEdit::textChanged, this, [this] { nameEditChange(); });
    // A change of a field is an edit to undo, unless the panel itself is
    // filling the fields (opening, undo, redo).
    connect(nameEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!fillingFields_) model_.setName(t.toStdString());
    });
    connect(bonusEdit, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (!fillingFields_) model_.setBonus(t.toStdString());
    });
    nameEdit->installEventFilter(this);
    bonusEdit->installEventFilter(this);
    // One shortcut per key: two on the same key would only fire as ambiguous.
    auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
    connect(undo, &QShortcut::activated, this, [this] { undoEdit(); });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)}) {
        auto* redo = new QShortcut(keys, this);
        connect(redo, &QShortcut::activated, this, [this] { redoEdit(); });
    }
    connect(clearBtn, &QPushButton::clicked, this, [this] { clearBtnClick(); });
    connect(testBtn, &QPushButton::clicked, this, [this] { testBtnClick(); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { saveBtnClick(); });
    connect(cancelBtn, &QPushButton::clicked, this, [this] { cancelBtnClick(); });
}

QString TedPanel::kindName(int kind) {
    static const char* const names[] = {
        QT_TR_NOOP("slak (snail)"),          QT_TR_NOOP("rots (rock)"),       QT_TR_NOOP("hopman (the Zembrilote)"),
        QT_TR_NOOP("ballon (balloon)"),      QT_TR_NOOP("pot (pot of gold)"), QT_TR_NOOP("spin (spider)"),
        QT_TR_NOOP("zwart (black monster)"), QT_TR_NOOP("schoppen (spade)"),  QT_TR_NOOP("alien"),
        QT_TR_NOOP("crusher"),               QT_TR_NOOP("yzer (iron block)"), QT_TR_NOOP("bom (bomb)")};
    if (kind >= 1 && kind <= kObjectPaletteCells) return tr(names[kind - 1]);
    if (kind == kRots3x3) return tr("rots3x3 (big rock)");
    if (kind == kYzer3x3) return tr("yzer3x3 (big iron block)");
    return QString();
}

QString TedPanel::wallName(int code) {
    if (code < 1 || code > kLastStaticCode) return QString();
    // The tile's number too, so that a list of them read out tells them apart.
    QString what;
    if (code == kTargetCode) {
        what = tr("The target");
    } else if (code >= kFirstDecorationCode) {
        what = tr("Decoration: drawn, but free to every mover");
    } else {
        what = isDestructibleWall(100 + code) ? tr("Wall: breaks in an explosion") : tr("Wall: never breaks");
    }
    return tr("%1 (tile %2)").arg(what).arg(code);
}

QString TedPanel::cellDescription(int column, int row) const {
    if (!room_.data || column < 1 || column > kRoomColumns || row < 1 || row > kRoomRows) return QString();
    const int code = cellCodeOf(room_.data->gridChar(column, row));
    if (code >= kFirstObjectCode) return kindName(code - (kFirstObjectCode - 1));
    if (code >= 1) return wallName(code);
    // An empty character in the grid can still lie under an object's footprint.
    return model_.occupancy(column, row) != 0 ? tr("part of an object") : tr("empty");
}

void TedPanel::placeButtonColumns() {
    // Clear over Save, Test over Cancel: each column as wide as its longest
    // text needs, the second one the source's gap after the first, so a long
    // translation ("Speichern", "Abbrechen") neither runs into its neighbour
    // nor past the room's frame above (the columns move left, towards the
    // background's arrows, when both are wide).
    constexpr int kGap = 17;
    constexpr int kRightEdge = 526;  // the frame around the room
    constexpr int kLeftmost = 340;   // after the background's arrows
    const int first = std::max(clearBtn->width(), saveBtn->width());
    const int second = std::max(testBtn->width(), cancelBtn->width());
    const int left = std::max(kLeftmost, std::min(clearBtn->x(), kRightEdge - second - kGap - first));
    for (QPushButton* b : {clearBtn, saveBtn}) b->setGeometry(left, b->y(), first, b->height());
    const int secondLeft = std::max(testBtn->x(), left + first + kGap);
    for (QPushButton* b : {testBtn, cancelBtn}) b->setGeometry(secondLeft, b->y(), second, b->height());
}

void TedPanel::buildPalettes() {
    monsterGrid = new PaletteGrid(1, kObjectPaletteCells, 26, this);
    monsterGrid->setObjectName(QStringLiteral("monsterGrid"));
    monsterGrid->setAccessibleName(tr("Objects and monsters"));
    monsterGrid->move(534, 11);
    monsterGrid->drawCell = [this](Surface& s, int c, int r, int x, int y) { monsterGridDrawCell(s, c, r, x, y); };

    muurGrid = new PaletteGrid(2, 24, 14, this);
    muurGrid->setObjectName(QStringLiteral("muurGrid"));
    muurGrid->setAccessibleName(tr("Walls"));
    muurGrid->move(570, 11);
    muurGrid->drawCell = [this](Surface& s, int c, int r, int x, int y) { muurGridDrawCell(s, c, r, x, y); };

    grootGrid = new PaletteGrid(2, 1, 38, this);
    grootGrid->setObjectName(QStringLiteral("grootGrid"));
    grootGrid->setAccessibleName(tr("Big rock and big iron block"));
    grootGrid->move(523, 383);
    grootGrid->drawCell = [this](Surface& s, int c, int r, int x, int y) { grootGridDrawCell(s, c, r, x, y); };

    // What each object is, for designers who do not know the pictures yet.
    monsterGrid->cellTip = [](int, int row) { return kindName(row + 1); };
    grootGrid->cellTip = [](int column, int) { return kindName(column == 0 ? kRots3x3 : kYzer3x3); };
    muurGrid->cellTip = [](int column, int row) { return wallName(24 * column + row + 1); };
    // Space in a palette takes its tool to the room, keeping it.
    for (PaletteGrid* grid : {monsterGrid, muurGrid, grootGrid}) {
        connect(grid, &PaletteGrid::toolTaken, this, [this] { pBox->setFocus(Qt::OtherFocusReason); });
    }

    connect(monsterGrid, &PaletteGrid::cellChosen, this,
            [this](int, int row) { model_.chooseTool(kObjectPalette, row); });
    connect(muurGrid, &PaletteGrid::cellChosen, this,
            [this](int column, int row) { model_.chooseTool(kWallPalette, 24 * column + row); });
    connect(grootGrid, &PaletteGrid::cellChosen, this,
            [this](int column, int) { model_.chooseTool(kBigPalette, column); });

    setTabOrder(monsterGrid, muurGrid);
    setTabOrder(muurGrid, grootGrid);
    setTabOrder(grootGrid, pBox);
    setTabOrder(pBox, nameEdit);
    setTabOrder(nameEdit, bonusEdit);
    setTabOrder(bonusEdit, patSpinUp);
    setTabOrder(patSpinUp, patSpinDown);
    setTabOrder(patSpinDown, clearBtn);
    setTabOrder(clearBtn, testBtn);
    setTabOrder(testBtn, saveBtn);
    setTabOrder(saveBtn, cancelBtn);
}

int TedPanel::editRoom(const EditorRoom& room, bool resume) {
    // Later code uses these pointers without testing each one, and the room number less 1 is a
    // list index, so an incomplete room never opens the panel.
    if (!room.file || !room.record || !room.data || !room.list || room.roomNumber < 1) return QDialog::Rejected;
    room_ = room;
    // Resuming needs a model still open from a test play; otherwise the room is loaded afresh.
    resume_ = resume && model_.isOpen();
    // exec shows the dialog, which runs showEvent, and returns once done, accept or reject has
    // been called.
    const int result = exec();
    resume_ = false;
    // room_ keeps its pointers here too, so what they point to must outlive the test play.
    if (result == kTestPlay) return result;  // the model stays open on the room
    model_.close();
    room_ = EditorRoom{};
    return result;
}

void TedPanel::monsterGridDrawCell(Surface& target, int, int row, int x, int y) const {
    // Row 0 is kind 1.
    canvas_.drawKindAt(target, row + 1, x, y, 24);
}

void TedPanel::muurGridDrawCell(Surface& target, int column, int row, int x, int y) const {
    const int index = 24 * column + row;
    // Index 46 is code 47, the last one drawn.
    if (index < kWallPaletteCells - 1) canvas_.drawWallAt(target, index + 1, x, y);  // the last cell has no tile
}

void TedPanel::grootGridDrawCell(Surface& target, int column, int, int x, int y) const {
    canvas_.drawBigAt(target, column + 1, x, y);
}

void TedPanel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A spontaneous show comes from the window system, for instance when a minimised window
    // returns. Loading the room again then would throw the edits away.
    if (event->spontaneous() || !room_.data) return;
    if (resume_) {
        pBoxPaint();  // back from Test: everything as it was
        refresh();
    } else {
        FormShow();
    }
}

bool TedPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeyCombination combo = key->keyCombination();
        // Qt asks the focused widget first whether it wants a shortcut's key. Returning true stops
        // the question before the field can claim it. The modifiers must match exactly, so other
        // combinations still reach the field.
        if (combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Z) ||
            combo == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
            combo == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
            return true;  // not taken by the field: the panel's shortcut runs
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TedPanel::FormShow() {
    // The model is not open on this room yet, so the texts must not be passed to it as edits.
    fillingFields_ = true;
    patEdit->setText(QString::number(room_.data->pattern()));
    bonusEdit->setText(QString::number(room_.bonus));
    // Room 11 of a list of 10 gives entry 10, which is past the end, and the name stays empty.
    const int entry = room_.roomNumber - 1;
    nameEdit->setText(entry < room_.list->roomCount()
                          ? QString::fromStdString(room_.list->names[static_cast<std::size_t>(entry)])
                          : QString());
    // The model is opened with the texts read back from the fields, so it starts from what they
    // really hold, such as a name cut to kRoomNameMax.
    fillingFields_ = false;
    // After the texts: setting them counts as a change, but not as an edit.
    model_.open(*room_.data, nameEdit->text().toStdString(), bonusEdit->text().toStdString());
    // Filling the fields has just switched Save on, so this has to follow it.
    saveBtn->setEnabled(false);
    muurGrid->clearCurrentCell();
    grootGrid->clearCurrentCell();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // rect() starts at 0, 0, so its centre is half the panel's size; subtracting it centres
        // the panel on the free screen area.
        move(screen->availableGeometry().center() - rect().center());
    }
    if (!shownBefore_) {
        shownBefore_ = true;
        // The first control in tab order takes the focus with its first
        // cell current: the first tool is the snail.
        monsterGrid->setFocus(Qt::TabFocusReason);
        // The window may become active, and the grid get its focus, only later. Choosing the tool
        // directly does not depend on that signal.
        model_.chooseTool(kObjectPalette, 0);
    }
    pBoxPaint();
}

void TedPanel::pBoxPaint() {
    // Draws the whole room on the canvas; update only schedules the copy to the screen.
    model_.paintRoom();
    pBox->update();
}

void TedPanel::refresh() {
    // Nothing is redrawn here: the model must already have put its change on the canvas. Save
    // follows the model's answer, whatever nameEditChange set before.
    saveBtn->setEnabled(model_.saveEnabled());
    pBox->update();
}

void TedPanel::pBoxMouseDown(int x, int y) {
    model_.mouseDown(x, y);
    refresh();
}

void TedPanel::pBoxMouseMove(int x, int y) {
    model_.mouseMove(x, y);
    refresh();
}

void TedPanel::pBoxMouseUp() { model_.mouseUp(); }

void TedPanel::patSpinUpClick() {
    model_.patternUp();
    // This field has no change handler, so refresh is what updates Save after a new background.
    patEdit->setText(QString::number(model_.patternNumber()));
    refresh();
}

void TedPanel::patSpinDownClick() {
    model_.patternDown();
    patEdit->setText(QString::number(model_.patternNumber()));
    refresh();
}

void TedPanel::nameEditChange() {
    model_.markChanged();
    saveBtn->setEnabled(true);
}

void TedPanel::clearBtnClick() {
    model_.clearRoom();
    refresh();
}

void TedPanel::testBtnClick() {
    // Ends a drag that is still held, as its release may not arrive once the panel has closed.
    model_.mouseUp();
    // An empty text means that the room can be played; otherwise it is the reason shown, and the
    // panel stays open.
    const std::string refusal = model_.testRefusal();
    if (!refusal.empty()) {
        QMessageBox::warning(this, engineText(std::string("Warning")), engineText(refusal));
        return;
    }
    // editRoom recognises this result and leaves the model open, so that the next call can resume.
    done(kTestPlay);
}

void TedPanel::showModelTexts() {
    fillingFields_ = true;
    nameEdit->setText(QString::fromStdString(model_.name()));
    bonusEdit->setText(QString::fromStdString(model_.bonus()));
    patEdit->setText(QString::number(model_.patternNumber()));
    fillingFields_ = false;
}

void TedPanel::undoEdit() {
    // With nothing to undo, the fields and the Save button stay as they are.
    if (!model_.undo()) return;
    // The texts go first: changing them switches Save on, and refresh then sets it from the model.
    showModelTexts();
    refresh();
}

void TedPanel::redoEdit() {
    if (!model_.redo()) return;
    showModelTexts();
    refresh();
}

void TedPanel::saveBtnClick() {
    if (!room_.data) return;
    // A stored solution the edits broke: keep it, or drop it.
    struct Question final : SolutionQuestion {
        QWidget* parent;
        explicit Question(QWidget* p) : parent(p) {}
        Answer keepStoredSolution(const std::string& text) override {
            QMessageBox box(QMessageBox::Question, TedPanel::tr("Save"), engineText(text), QMessageBox::NoButton,
                            parent);
            box.setInformativeText(TedPanel::tr("Keep it, or drop it so that the room has no stored solution? "
                                                "Cancel (or Escape) goes back to editing without saving."));
            QPushButton* keep = box.addButton(TedPanel::tr("Keep"), QMessageBox::AcceptRole);
            QPushButton* drop = box.addButton(TedPanel::tr("Drop"), QMessageBox::DestructiveRole);
            QPushButton* back = box.addButton(QMessageBox::Cancel);
            box.setDefaultButton(keep);
            box.setEscapeButton(back);
            box.exec();
            if (box.clickedButton() == keep) return Answer::keep;
            if (box.clickedButton() == drop) return Answer::drop;
            return Answer::backToEditing;  // Cancel, Escape or the close button
        }
    } question(this);
    const EditorSaveResult result = model_.save(bonusEdit->text().toStdString(), nameEdit->text().toStdString(),
                                                EditorSaveTarget{*room_.file, room_.roomNumber, *room_.record,
                                                                 *room_.list, &question});
    if (!result.saved) {
        if (result.text.empty()) return;  // back to editing: nothing to say
        QMessageBox box(QMessageBox::Warning, engineText(result.caption), engineText(result.text), QMessageBox::Ok, this);
        if (!result.details.empty()) {
            box.setDetailedText(QString::fromStdString(result.details));
            // The room as source text: its grid lines up only in a fixed-pitch font.
            if (auto* text = box.findChild<QTextEdit*>()) {
                text->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            }
        }
        box.exec();
        return;  // the panel stays open with its edits
    }
    accept();
}

void TedPanel::cancelBtnClick() { reject(); }

// QDialog calls this for Escape as well, so the model is cancelled there just as with the Cancel
// button.
void TedPanel::reject() {
    model_.cancel();
    QDialog::reject();
}

}  // namespace zem
