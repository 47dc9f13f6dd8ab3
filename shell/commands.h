// What the main window's handlers do, without the window: the menu items'
// actions, the key and mouse handlers that end a wait, the blink timer's
// event. The Qt window calls these and nothing else.
#pragma once

#include "shell/dispatch.h"
#include "shell/game_services.h"
#include "shell/platform.h"
#include "world/speed_delay.h"
#include "world/world.h"

namespace zem {

class ShellCommands final : public WindowHandlers {
public:
    ShellCommands(World& world, Platform& platform, GameServices& services, Dispatcher& dispatcher);

    // WindowHandlers
    void keyDown(int virtualKey, bool shiftCtrlOrAlt) override;
    void mouseDown() override;
    void blinkTick() override;

    // Menu items whose action is the game's own.
    void newGame() { dispatcher_.dispatchCommand(0, kOutcomeNewGame); }
    void openRoomFile() { dispatcher_.dispatchCommand(0, kOutcomeOpenRoomFile); }
    void beginAtChosen() { dispatcher_.dispatchCommand(0, kOutcomeBeginAt); }  // after the chooser, OK or not
    void nextRoom() { dispatcher_.dispatchCommand(0, kOutcomeNextRoom); }
    void abort() { dispatcher_.dispatchCommand(0, kOutcomeAbort); }
    // Control > Rewind: one second back, made by the room loop after the
    // step (a pause ends for it).
    void rewind();
    // Control > Hint: looked for at the room loop's next wait (a step in
    // play pauses for it).
    void hint() { world_.game.hintRequested = true; }
    // About, Help and the top-score items show something over the room: it
    // pauses, and play goes on at the next key or click after it.
    void pauseRoom() { world_.game.pauseRequested = true; }
    void showSolution() { dispatcher_.dispatchCommand(2, 5); }
    void recordSolution() { dispatcher_.dispatchCommand(2, 6); }
    // After the room editor closed: the edited room is set up afresh.
    void roomEdited();
    // Quit and closing the window: the game ends, then the program.
    void quit();
    void setSpeed(int item);
    // Control > Mouse Control with the item's new check state.
    void setMouseControl(bool on) { world_.game.mouseControl = on; }

private:
    World& world_;
    Platform& platform_;
    GameServices& services_;
    Dispatcher& dispatcher_;
    int blinkTag_ = 0;  // keeps its value between waits
};

}  // namespace zem
