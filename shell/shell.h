// The game's loops and command handlers bound together over one world, one
// platform and one set of services; the window and the tests build one.
#pragma once

#include "shell/commands.h"
#include "shell/dispatch.h"
#include "shell/room_loop.h"
#include "shell/session.h"

namespace zem {

struct Shell {
    Shell(World& world, Platform& platform, GameServices& services)
        : dispatcher(world, platform, services),
          roomLoop(world, platform, services, dispatcher),
          session(world, platform, services, dispatcher, roomLoop),
          commands(world, platform, services, dispatcher) {
        platform.setWindowHandlers(&commands);
    }

    Dispatcher dispatcher;
    RoomLoop roomLoop;
    Session session;
    ShellCommands commands;
};

}  // namespace zem
