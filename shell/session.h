// The session loop: games one after another on the open room file, each
// opened by the demo and made of room attempts; the idle start that runs the
// sessions until Quit; the About box; locating the default room file.
#pragma once

#include <set>
#include <string>

#include "shell/dispatch.h"
#include "shell/game_services.h"
#include "shell/platform.h"
#include "shell/room_loop.h"
#include "world/world.h"

namespace zem {

inline constexpr const char* kDefaultRoomFile = "ROOMS.DAT";
inline constexpr const char* kDemoCaption = "DEMO MODE: press mouse or key to start game";
inline constexpr int kDemoRoom = 17;
// What Game > Open Room File offers: room files, and the room sources the
// command line plays too ("name|patterns|name|patterns").
inline constexpr const char* kOpenRoomFileFilter =
    "Room Files and Sources|*.DAT;*.room|Room File|*.DAT|Room Source|*.room";

// The caption of a room attempt: "name (bonus n)".
std::string roomCaption(const std::string& name, int bonus);

class Session {
public:
    Session(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher, RoomLoop& roomLoop);

    // The start-up pause (two seconds of title, top menus off), then sessions
    // until Quit. Returns when the program should end.
    void idleStart();

    // The whole session; returns when a game ended with Quit or SaveGame.
    void runSession();
    void playDemo();
    // Makes sure a file of this name is in the current directory, asking the
    // player where it is when it is not. True when it is there now.
    bool locateFile(const std::string& name);

    // Help > About: the title picture until the next key or click.
    void aboutBox();

    // The room file that every session opens instead of ROOMS.DAT (it is
    // not looked for then), and the room at which each session's first game
    // starts, without the demo; 0 for the demo and room 1.
    void setRoomFile(const std::string& name, int firstRoom);

private:
    // Opens a room file and fills the room list; stops the program when it
    // cannot be opened or holds no whole record.
    void openRooms(const std::string& name, const std::string& notFoundText);
    // The same, but says why instead of stopping ("" when opened); with
    // refuseBroken, a file with a room that would stop the game at its
    // set-up is refused too.
    std::string openRoomsOrSayWhy(const std::string& name, const std::string& notFoundText, bool refuseBroken);
    void resetAttempt();
    void playRooms();

    World& world_;
    Platform& platform_;
    GameServices& services_;
    Dispatcher& dispatcher_;
    RoomLoop& roomLoop_;
    std::set<std::string> warnedFiles_;  // room files whose unplayed part was told
    std::string roomFile_;                // "" for ROOMS.DAT in the current directory
    int firstRoom_ = 0;
    std::string openName_;                // the room file open now
};

}  // namespace zem
