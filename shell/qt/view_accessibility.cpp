// The room picture's accessible role, name and description; see view_accessibility.h.
#include "shell/qt/view_accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>


namespace zem {

namespace {

// Gives the widget named "picture" a canvas role through a Qt accessibility factory and keeps its
// accessible texts in step with play. update() compares new values with those it last set, and
// showAbout() writes past that cache, so it clears set_ to force a full rewrite.
class RoomPictureAccessible final : public QAccessibleWidget {
public:
    explicit RoomPictureAccessible(QWidget* view) : QAccessibleWidget(view, QAccessible::Canvas) {}
};

// Null leaves the object to Qt's other factories. The object name must be set before Qt first asks
// for the interface, because Qt caches the one it gets.
QAccessibleInterface* roomPictureFactory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->objectName() == QLatin1String("picture")) return new RoomPictureAccessible(widget);
    return nullptr;
}

}  // namespace

// Qt keeps a factory once however often it is installed.
void installViewAccessibility() { QAccessible::installFactory(roomPictureFactory); }

QString ViewAccessibility::aboutText() {
    return tr("Zembrilote, version %1. Copyright (C) 2026 the Zembrilote developers. Free software under the "
              "GNU General Public License, version 3 or later; there is no warranty. Press a key to go back.")
        .arg(QCoreApplication::applicationVersion());
}

void ViewAccessibility::showAbout(QWidget& view) {
    view.setAccessibleDescription(aboutText());
    set_ = false;  // the room's texts come back with the next update
}

ViewAccessibility::Changed ViewAccessibility::update(QWidget& view, const std::string& roomName, std::int32_t score,
                                                     std::int32_t spades, ViewPhase phase) {
    // Called before every wait: nothing is touched unless a value changed.
    Changed changed;
    // Without set_, a first call with an empty name, 0, 0 and Playing would match the field
    // defaults and set no text.
    if (set_ && roomName == roomName_ && score == score_ && spades == spades_ && phase == phase_) return changed;
    // After About the name counts as changed even for the same room.
    if (!set_ || roomName != roomName_) {
        changed.name = true;
        view.setAccessibleName(roomName.empty() ? QStringLiteral("Zembrilote") : QString::fromStdString(roomName));
        roomName_ = roomName;
    }
    if (!set_ || score != score_ || spades != spades_ || phase != phase_) {
        changed.description = true;
        QString text = tr("Score %1, spades %2").arg(score).arg(spades);
        // The base text has no full stop, so each suffix brings its own: "Score 120, spades 3.
        // Solved!"
        switch (phase) {
            case ViewPhase::Playing: break;
            case ViewPhase::Waiting: text += tr(". Waiting: an arrow key plays."); break;
            case ViewPhase::Caught: text += tr(". The Zembrilote is caught."); break;
            case ViewPhase::Solved: text += tr(". Solved!"); break;
        }
        view.setAccessibleDescription(text);
        score_ = score;
        spades_ = spades;
        phase_ = phase;
    }
    // Set only here because both blocks above test it; set between them, an unchanged score would
    // leave the About text standing.
    set_ = true;
    return changed;
}

}  // namespace zem
