// The part every cell of the editor's accessible lists and grids shares: an
// interface without children of its own, standing for a piece of a widget
// (a palette cell, the room's cursor cell) and gone when the widget goes.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace zem {

template <class W>
class AccessibleLeaf : public QAccessibleInterface {
public:
    explicit AccessibleLeaf(W* widget) : widget_(widget) {}

    bool isValid() const override { return !widget_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return widget_ ? widget_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(widget_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}

protected:
    W* widget() const { return widget_.data(); }

private:
    QPointer<W> widget_;
};

}  // namespace zem
