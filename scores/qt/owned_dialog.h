// A dialog made once and kept by an object of the game, with the game window
// as its Qt parent (so it stays over the window). Whichever goes first, the
// window or the keeper, the dialog is deleted exactly once.
#pragma once

#include <QPointer>
#include <QWidget>

namespace zem {

template <typename Dialog>
class OwnedDialog {
public:
    explicit OwnedDialog(QWidget* window) : dialog_(new Dialog(window)) {}
    ~OwnedDialog() { delete dialog_.data(); }
    OwnedDialog(const OwnedDialog&) = delete;
    OwnedDialog& operator=(const OwnedDialog&) = delete;

    Dialog* get() const { return dialog_.data(); }
    Dialog* operator->() const { return dialog_.data(); }
    Dialog& operator*() const { return *dialog_; }

private:
    QPointer<Dialog> dialog_;
};

}  // namespace zem
