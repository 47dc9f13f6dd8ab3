// What assistive technology is told about the picture of the room: a canvas
// named by the room, described by the score and the spades as the status
// fields show them and by what is happening (waiting, caught, solved), and,
// while About shows the title picture, by the version and licence.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace zem {

// What the room is doing, as far as a listener must know.
enum class ViewPhase { Playing, Waiting, Caught, Solved };

class ViewAccessibility {
    Q_DECLARE_TR_FUNCTIONS(zem::ViewAccessibility)

public:
    // What an update changed. Qt sends one change event for each text set,
    // so a change is heard once.
    struct Changed {
        bool name = false;
        bool description = false;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    // Sets the view's accessible name and description where they changed.
    // An empty room name (UTF-8; no room yet, the title) names the game.
    Changed update(QWidget& view, const std::string& roomName, std::int32_t score, std::int32_t spades,
                   ViewPhase phase = ViewPhase::Playing);
    // The About screen: the picture's text, readable. The next update puts
    // the room's texts back.
    void showAbout(QWidget& view);

    static QString aboutText();

private:
    bool set_ = false;
    std::string roomName_;
    std::int32_t score_ = 0;
    std::int32_t spades_ = 0;
    ViewPhase phase_ = ViewPhase::Playing;
};

// Gives the room picture (the window's widget named "picture") the canvas role
// instead of a plain panel's. Installed once, before the window is shown.
void installViewAccessibility();

}  // namespace zem
