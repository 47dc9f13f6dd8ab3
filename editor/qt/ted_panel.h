// TedPanel: the room editor's modal panel. The room, its paint box and the
// three palettes; the name, bonus and background fields; Clear, Save and
// Cancel. Every edit is the model's (editor/room_editor.h); the panel draws
// it and shows its warnings.
#pragma once

#include <QDialog>
#include <cstdint>

#include "editor/qt/editor_canvas.h"
#include "editor/room_editor.h"
#include "playfield/room_file.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zem {

class PaletteGrid;
class EditorPaintBox;

// The room in memory and where Save writes it: the record it was read from.
struct EditorRoom {
    RoomFile* file = nullptr;
    RoomRecordBuffer* record = nullptr;
    RoomData* data = nullptr;
    RoomList* list = nullptr;
    int roomNumber = 0;      // the room whose record is in memory
    std::int32_t bonus = 0;  // the game's bonus of the room, shown at opening
};

class TedPanel : public QDialog {
    Q_OBJECT
public:
    explicit TedPanel(const PictureStore& pictures, QWidget* parent = nullptr);

    // What editRoom gives after Test: the room as it stands is to be played,
    // then the panel opened again with resume.
    static constexpr int kTestPlay = 2;

    // Edit Room: runs the panel modally on the room. Accepted after a save,
    // Rejected after Cancel (the room data is then as before), kTestPlay
    // after Test. With resume the panel comes back as Test left it: fields,
    // tool, backup and undo history. A room that is not in memory opens
    // nothing and gives Rejected.
    int editRoom(const EditorRoom& room, bool resume = false);

    RoomEditor& model() { return model_; }
    const SurfaceEditorCanvas& canvas() const { return canvas_; }

    QFrame* Bevel1 = nullptr;
    EditorPaintBox* pBox = nullptr;
    PaletteGrid* monsterGrid = nullptr;
    PaletteGrid* muurGrid = nullptr;
    PaletteGrid* grootGrid = nullptr;
    QLabel* nameLab = nullptr;
    QLineEdit* nameEdit = nullptr;
    QLabel* bonusLab = nullptr;
    QLineEdit* bonusEdit = nullptr;
    QLabel* patLab = nullptr;
    QLineEdit* patEdit = nullptr;
    QWidget* patSpin = nullptr;
    QToolButton* patSpinUp = nullptr;
    QToolButton* patSpinDown = nullptr;
    QPushButton* clearBtn = nullptr;
    QPushButton* testBtn = nullptr;
    QPushButton* saveBtn = nullptr;
    QPushButton* cancelBtn = nullptr;

    // Each opening: the fields, the backup, no occupancy, Save disabled.
    void FormShow();
    // Redraws the whole room into the paint box, marking occupancy.
    void pBoxPaint();
    // The palettes' cells: a picture at one pixel in from the cell's corner.
    void monsterGridDrawCell(Surface& target, int column, int row, int x, int y) const;
    void muurGridDrawCell(Surface& target, int column, int row, int x, int y) const;
    void grootGridDrawCell(Surface& target, int column, int row, int x, int y) const;

    // What a palette cell or a room cell holds, in words: an object kind
    // (1..15), a wall tile code (1..47, with its number), a room cell.
    static QString kindName(int kind);
    static QString wallName(int code);
    QString cellDescription(int column, int row) const;

    // Events of the paint box, in its pixels.
    void pBoxMouseDown(int x, int y);
    void pBoxMouseMove(int x, int y);
    void pBoxMouseUp();

    void patSpinUpClick();
    void patSpinDownClick();
    void nameEditChange();
    void clearBtnClick();
    void testBtnClick();
    // Ctrl+Z, and Ctrl+Shift+Z or Ctrl+Y.
    void undoEdit();
    void redoEdit();
    void saveBtnClick();
    void cancelBtnClick();

protected:
    void showEvent(QShowEvent* event) override;
    // The text fields leave Ctrl+Z and its kin to the panel's undo.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Escape and Cancel both put the backup back.
    void reject() override;

private:
    void buildLayout();
    void placeButtonColumns();
    void buildPalettes();
    void refresh();  // Save's enabled state and the paint box after an edit
    void showModelTexts();  // the text fields as undo or redo left them

    RoomEditor model_;
    SurfaceEditorCanvas canvas_;
    EditorRoom room_;
    bool shownBefore_ = false;
    bool resume_ = false;
    bool fillingFields_ = false;  // the panel sets the text fields: no edit
};

}  // namespace zem
