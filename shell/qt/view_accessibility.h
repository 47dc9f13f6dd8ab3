// What assistive technology is told about the picture of the room: its
// name is the room's name, its description the score and the spades, as
// the status fields show them; each change is announced.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <cstdint>
#include <string>

class QWidget;

namespace zem {

class ViewAccessibility {
    Q_DECLARE_TR_FUNCTIONS(zem::ViewAccessibility)

public:
    // What an update changed, and so announced.
    struct Changed {
        bool name = false;
        bool description = false;
        friend bool operator==(const Changed&, const Changed&) = default;
    };
    // Sets the view's accessible name and description where they changed.
    // An empty room name (UTF-8; no room yet, the title) names the game.
    Changed update(QWidget& view, const std::string& roomName, std::int32_t score, std::int32_t spades);

private:
    bool set_ = false;
    std::string roomName_;
    std::int32_t score_ = 0;
    std::int32_t spades_ = 0;
};

}  // namespace zem
