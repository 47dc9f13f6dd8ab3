// The room picture's accessible name and description; see view_accessibility.h.
#include "shell/qt/view_accessibility.h"

#include <QAccessible>
#include <QWidget>

namespace zem {

namespace {

// Qt 6.4 sets the texts without a word to assistive technology; a reader
// that follows the picture hears each change this way.
void announce(QWidget& view, QAccessible::Event what) {
    QAccessibleEvent event(&view, what);
    QAccessible::updateAccessibility(&event);
}

}  // namespace

ViewAccessibility::Changed ViewAccessibility::update(QWidget& view, const std::string& roomName, std::int32_t score,
                                                     std::int32_t spades) {
    // Called before every wait: nothing is touched unless a value changed.
    Changed changed;
    if (set_ && roomName == roomName_ && score == score_ && spades == spades_) return changed;
    if (!set_ || roomName != roomName_) {
        changed.name = true;
        view.setAccessibleName(roomName.empty() ? QStringLiteral("Zembrilote") : QString::fromStdString(roomName));
        roomName_ = roomName;
        announce(view, QAccessible::NameChanged);
    }
    if (!set_ || score != score_ || spades != spades_) {
        changed.description = true;
        view.setAccessibleDescription(tr("Score %1, spades %2").arg(score).arg(spades));
        score_ = score;
        spades_ = spades;
        announce(view, QAccessible::DescriptionChanged);
    }
    set_ = true;
    return changed;
}

}  // namespace zem
